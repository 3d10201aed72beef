#include "engine/fx/BlurredImage.h"

#include "engine/scene/Node.h"

namespace Engine {

BlurSource* BlurredImage::ActiveSource() const {
  BlurSource* blur = source.Get();
  return blur && blur->IsActiveAndEnabled() ? blur : nullptr;
}

std::shared_ptr<Texture> BlurredImage::MainTexture() const {
  const BlurSource* blur = ActiveSource();
  return blur ? blur->Picture() : nullptr;
}

void BlurredImage::PopulateMesh(Mesh& mesh, const GraphicContext& /*context*/) const {
  // Texture coordinates follow the screen; the draw list sets them once the quad is placed.
  if (ActiveSource()) mesh.AddQuad(GetNode().Rect().GetRect(), Rect(0, 0, 1, 1), GetColor());
}

}  // namespace Engine
