/*
 * Lists the controls a finger could use at this moment. It walks the active nodes, clips each
 * candidate to the screen and asks the event system what a touch at the visible centre would
 * reach; a node is listed when the answer is that node.
 */
#include "engine/test/Controls.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"

namespace Engine {

bool TakesTouch(const Node& node, PointerEventKind kind) {
  for (Component* component : node.Components()) {
    const auto* handler = dynamic_cast<const PointerHandler*>(component);
    // A handler that cannot take the touch is skipped, not final: another component on the same
    // node may still take it.
    if (handler == nullptr || !component->IsActiveAndEnabled() || !handler->Handles(kind)) continue;
    if (const auto* selectable = dynamic_cast<const Selectable*>(component);
        selectable != nullptr && !selectable->IsInteractable())
      continue;
    return true;
  }
  return false;
}

namespace {

void Collect(Node& node, const Rect& screen, std::vector<Control>& out) {
  if (!node.ActiveSelf()) return;
  const bool taps = TakesTouch(node, PointerEventKind::Click) || TakesTouch(node, PointerEventKind::Down);
  const bool drags = !taps && TakesTouch(node, PointerEventKind::BeginDrag);
  if (taps || drags) {
    const Rect rect = NodeQuery({&node}, nullptr).ScreenRect();
    const Rect shown = Rect::Intersect(rect, screen);
    if (shown.width > 1 && shown.height > 1) {
      // The centre of the visible part: on a screen 1080 wide, a control from x 1000 to 1200 is
      // tested at 1040, not at 1100.
      const Vec2 centre = shown.Center();
      Node* hit = EventSystem::Main().TopHit(centre);
      const PointerEventKind kind = taps ? PointerEventKind::Click : PointerEventKind::BeginDrag;
      Node* reached = hit != nullptr ? EventSystem::HandlerFor(hit, kind) : nullptr;
      // Lets a node that handles presses but not clicks be found as well.
      if (taps && reached == nullptr && hit != nullptr) reached = EventSystem::HandlerFor(hit, PointerEventKind::Down);
      if (reached == &node) {
        const Touch how = drags ? Touch::Drag : node.GetComponent<InputField>() != nullptr ? Touch::Type : Touch::Tap;
        out.push_back({&node, node.Path(), how, centre, shown});
      }
    }
  }
  // Children are visited even when the node itself is covered or takes no touch.
  for (Node* child : node.Children()) Collect(*child, screen, out);
}

}  // namespace

std::vector<Control> ReachableControls(int screenWidth, int screenHeight) {
  const Rect screen{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
  std::vector<Control> controls;
  for (Node* root : World::Main().Roots()) Collect(*root, screen, controls);
  return controls;
}

}  // namespace Engine
