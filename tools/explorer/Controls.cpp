/*
 * Lists the controls a pointer can actually reach in the main world's active node trees. A node
 * qualifies when one of its own enabled handlers takes a touch, enough of it is on screen, and the
 * event system routes a touch at the centre of its visible part back to that same node. Parents
 * are listed before their children.
 */
#include "tools/explorer/Controls.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"

namespace Vevidu::Tools::Explorer {

namespace {

using Engine::PointerEventKind;

// The kind of touch a node's own handlers take, if any.
bool TakenHere(const Engine::Node& node, PointerEventKind kind) {
  for (Engine::Component* component : node.Components()) {
    const auto* handler = dynamic_cast<const Engine::PointerHandler*>(component);
    if (handler == nullptr || !component->IsActiveAndEnabled() || !handler->Handles(kind)) continue;
    // A handler that is also a selectable counts only while it is interactable.
    if (const auto* selectable = dynamic_cast<const Engine::Selectable*>(component);
        selectable != nullptr && !selectable->IsInteractable())
      continue;
    return true;
  }
  return false;
}

void Collect(Engine::Node& node, const Engine::Rect& screen, std::vector<Control>& out) {
  // An inactive node hides its whole subtree, so its children are not visited.
  if (!node.ActiveSelf()) return;
  const bool taps = TakenHere(node, PointerEventKind::Click) || TakenHere(node, PointerEventKind::Down);
  const bool drags = !taps && TakenHere(node, PointerEventKind::BeginDrag);
  if (taps || drags) {
    const Engine::Rect rect = Engine::NodeQuery({&node}, nullptr).ScreenRect();
    const Engine::Rect shown = Engine::Rect::Intersect(rect, screen);
    if (shown.width > 1 && shown.height > 1) {
      // The centre is that of the visible part: a control from x = -100 to 100 is touched at x =
      // 50, not at the screen's edge.
      const Engine::Vec2 centre = shown.Center();
      Engine::Node* hit = Engine::EventSystem::Main().TopHit(centre);
      const PointerEventKind kind = taps ? PointerEventKind::Click : PointerEventKind::BeginDrag;
      Engine::Node* reached = hit != nullptr ? Engine::EventSystem::HandlerFor(hit, kind) : nullptr;
      // Click is asked for first, and Down only when no click handler is found for the hit.
      if (taps && reached == nullptr && hit != nullptr)
        reached = Engine::EventSystem::HandlerFor(hit, PointerEventKind::Down);
      // A different handler here means something else would take the touch, such as a dialog lying
      // over this control.
      if (reached == &node) {
        const Touch how = drags                                                ? Touch::Drag
                          : node.GetComponent<Engine::InputField>() != nullptr ? Touch::Type
                                                                               : Touch::Tap;
        out.push_back({&node, node.Path(), how, centre, shown});
      }
    }
  }
  for (Engine::Node* child : node.Children()) Collect(*child, screen, out);
}

}  // namespace

std::vector<Control> ReachableControls(int screenWidth, int screenHeight) {
  const Engine::Rect screen{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
  std::vector<Control> controls;
  for (Engine::Node* root : Engine::World::Main().Roots()) Collect(*root, screen, controls);
  return controls;
}

}  // namespace Vevidu::Tools::Explorer
