#include "engine/ui/RawImage.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace Engine {

namespace {

// A texture range cut where it crosses whole numbers, each piece brought back into 0..1.
struct Span {
  float from, to;  // fraction of the rectangle
  float uvFrom, uvTo;
};

std::vector<Span> Tiles(float uvMin, float uvSize) {
  std::vector<Span> spans;
  if (uvSize <= 0) return spans;
  const float uvMax = uvMin + uvSize;
  float at = uvMin;
  // Guards against a texture rectangle so large that tiling it would never end.
  for (int i = 0; at < uvMax - 1e-6f && i < 64; ++i) {
    const float cell = std::floor(at + 1e-6f);
    const float end = std::min(uvMax, cell + 1);
    spans.push_back({(at - uvMin) / uvSize, (end - uvMin) / uvSize, at - cell, end - cell});
    at = end;
  }
  return spans;
}

}  // namespace

std::shared_ptr<Texture> RawImage::MainTexture() const {
  return texture_ && !texture_->IsDestroyed() ? texture_ : nullptr;
}

void RawImage::PopulateMesh(Mesh& mesh, const GraphicContext& /*context*/) const {
  if (texture_ && texture_->IsDestroyed()) return;
  const Rect rect = GetNode().Rect().GetRect();
  const bool repeat = texture_ && texture_->wrapMode == Texture::WrapMode::Repeat;
  if (!repeat) {
    mesh.AddQuad(rect, uvRect, GetColor());
    return;
  }
  for (const auto& x : Tiles(uvRect.x, uvRect.width)) {
    for (const auto& y : Tiles(uvRect.y, uvRect.height)) {
      const Rect part(rect.x + x.from * rect.width, rect.y + y.from * rect.height, (x.to - x.from) * rect.width,
                      (y.to - y.from) * rect.height);
      mesh.AddQuad(part, Rect(x.uvFrom, y.uvFrom, x.uvTo - x.uvFrom, y.uvTo - y.uvFrom), GetColor());
    }
  }
}

}  // namespace Engine
