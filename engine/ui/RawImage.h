#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// Shows a texture directly over its rectangle through a texture rectangle
// (`uvRect`, 0..1, may run past 1 to tile a texture whose wrap mode repeats).
class RawImage : public Graphic {
  ENGINE_COMPONENT(RawImage)
 public:
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  Rect uvRect{0, 0, 1, 1};

  std::shared_ptr<Texture> MainTexture() const override;
  void PopulateMesh(Mesh& mesh, const GraphicContext& context) const override;

 private:
  std::shared_ptr<Texture> texture_;
};

}  // namespace Engine
