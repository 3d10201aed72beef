#pragma once

#include <vector>

namespace Engine {
class Node;
}

namespace Vevidu::Common {

// Small edits of the view tree.
class ViewObjectExtensions {
 public:
  // Moves `child` under `parent`, keeping its local placement.
  static void AddChild(Engine::Node& parent, Engine::Node& child);
  // Destroys, at the end of the frame, every direct child not in `exclude`.
  static void DestroyAllChildren(Engine::Node& parent, const std::vector<const Engine::Node*>& exclude = {});
  // When `parent` is present, destroys every direct child at once.
  static void DestroyImmediateAllChildren(Engine::Node* parent);
};

}  // namespace Vevidu::Common
