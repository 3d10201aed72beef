#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// Sizes its own node to what its content asks for (see LayoutUtility),
// along each axis it is told to, in every layout pass: a label grows with
// its text, a layout group with its children.
class ContentSizeFitter : public Component {
  ENGINE_COMPONENT(ContentSizeFitter)
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void ApplyLayout();
};

}  // namespace Engine
