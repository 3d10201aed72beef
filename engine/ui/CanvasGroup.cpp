/*
 * Combines the group settings that apply to a node by walking from it to the root on every call;
 * nothing is cached, so a changed group counts at the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Node.h"

namespace Engine {

namespace {

// Walks the enabled groups from `node` up, stopping after one that ignores its parents.
template <class Visit>
void ForEachGroup(const Node& node, Visit visit) {
  for (const Node* n = &node; n; n = n->Parent()) {
    bool stop = false;
    n->ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
      if (!group.Enabled()) return true;
      // The ignoring group itself still counts, as it is visited before the walk stops.
      stop = !visit(group) || group.ignoreParentGroups;
      return !stop;
    });
    if (stop) return;
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const Node& node) {
  float alpha = 1;
  ForEachGroup(node, [&](const CanvasGroup& g) {
    alpha *= g.alpha;
    return true;
  });
  return alpha;
}

bool CanvasGroup::EffectiveInteractable(const Node& node) {
  bool interactable = true;
  // The assignment is also the visitor's result: the first false ends the walk, so a true group
  // higher up can't overwrite it.
  ForEachGroup(node, [&](const CanvasGroup& g) { return interactable = g.interactable; });
  return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const Node& node) {
  bool blocks = true;
  ForEachGroup(node, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
  return blocks;
}

}  // namespace Engine
