#include "engine/scene/SubtreeFlows.h"

#include <memory>
#include <vector>

#include "engine/scene/Node.h"

namespace Engine {

void EndSubtreeFlows(Node& root) {
  // Pinned: a flow's locals, destroyed here, may destroy components of the subtree.
  std::vector<std::shared_ptr<const void>> pinned;
  std::vector<Component*> components = root.GetComponentsInChildren<Component>(true);
  for (Component* c : components) pinned.push_back(c->PinForFlow());
  for (Component* c : components) {
    if (c->IsDestroyed()) continue;
    c->StopAllRoutines();
    c->Flows().End();
  }
}

}  // namespace Engine
