/*
 * Re-parents a node and clears a node's direct children, either deferred with exceptions or at
 * once without them.
 */
#include "common/view/ViewObjectExtensions.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace Vevidu::Common {

void ViewObjectExtensions::AddChild(Engine::Node& parent, Engine::Node& child) { child.SetParent(&parent, false); }

void ViewObjectExtensions::DestroyAllChildren(Engine::Node& parent, const std::vector<const Engine::Node*>& exclude) {
  for (Engine::Node* child : parent.Children()) {
    // Exclusion goes by address, so a pointer in the list that is no child of `parent` simply
    // matches nothing.
    if (std::find(exclude.begin(), exclude.end(), child) == exclude.end()) Engine::Object::Destroy(child);
  }
}

void ViewObjectExtensions::DestroyImmediateAllChildren(Engine::Node* parent) {
  if (!parent || parent->IsDestroyed()) return;
  for (Engine::Node* child : parent->Children()) Engine::Object::DestroyImmediate(child);
}

}  // namespace Vevidu::Common
