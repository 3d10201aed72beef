#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class Node;

// Settings for a whole subtree: its alpha multiplies every element's own
// alpha beneath it (element by element, not as a composited layer);
// `interactable` false switches off the controls beneath; `blocksRaycasts`
// false makes the subtree transparent to pointer hits. A group with
// `ignoreParentGroups` is not affected by the groups above it.
class CanvasGroup : public Component {
  ENGINE_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The product of the enabled groups on `node` and its ancestors.
  static float EffectiveAlpha(const Node& node);
  static bool EffectiveInteractable(const Node& node);
  static bool EffectiveBlocksRaycasts(const Node& node);
};

}  // namespace Engine
