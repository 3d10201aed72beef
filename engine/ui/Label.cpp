#include "engine/ui/Label.h"

#include <cmath>

#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"

namespace Engine {

std::shared_ptr<Texture> Label::MainTexture() const { return cache_.texture; }

const std::shared_ptr<Texture>& Label::Rasterised(float pixelsPerUnit) const {
  const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
  const int wrapWidth = wrap ? static_cast<int>(std::floor(GetNode().Rect().Size().x * pixelsPerUnit)) : 0;
  if (cache_.text != text_ || cache_.pixelSize != pixelSize || cache_.wrapWidth != wrapWidth || cache_.bold != bold ||
      cache_.fontPath != fontPath) {
    cache_ = Cache{text_,        pixelSize, wrapWidth,
                   bold,         fontPath,  TextRenderer::Render(text_, {fontPath, pixelSize, bold}, wrapWidth),
                   pixelsPerUnit};
  }
  return cache_.texture;
}

void Label::PopulateMesh(Mesh& mesh, const GraphicContext& context) const {
  const float ppu = context.pixelsPerUnit > 0 ? context.pixelsPerUnit : 1;
  const auto& texture = Rasterised(ppu);
  if (!texture) return;
  const Rect rect = GetNode().Rect().GetRect();
  const float w = static_cast<float>(texture->Width()) / ppu;
  const float h = static_cast<float>(texture->Height()) / ppu;
  const int a = static_cast<int>(alignment);
  const int column = a % 3;  // left, centre, right
  const int row = a / 3;     // upper, middle, lower
  const float x = column == 0 ? rect.XMin() : column == 1 ? rect.Center().x - w / 2 : rect.XMax() - w;
  const float y = row == 0 ? rect.YMax() - h : row == 1 ? rect.Center().y - h / 2 : rect.YMin();
  mesh.AddQuad(Rect(x, y, w, h), Rect(0, 0, 1, 1), GetColor());
}

}  // namespace Engine
