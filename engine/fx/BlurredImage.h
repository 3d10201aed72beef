#pragma once

#include "engine/fx/BlurSource.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// Shows its blur source's picture of the screen behind it, each pixel over
// the screen pixel it was taken from, tinted by its colour. Nothing without
// a source, or while the source is disabled.
class BlurredImage : public Graphic {
  ENGINE_COMPONENT(BlurredImage)
  ENGINE_REFS(Graphic, source)
 public:
  Ref<BlurSource> source;

  // The source that this frame's draw list blurs for, if any.
  BlurSource* ActiveSource() const;
  std::shared_ptr<Texture> MainTexture() const override;
  void PopulateMesh(Mesh& mesh, const GraphicContext& context) const override;
};

}  // namespace Engine
