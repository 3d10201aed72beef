/*
 * Reads the frame's pointer actions and turns them into handler calls on scene nodes. Process
 * picks the state kept for the action's pointer and passes it to Press, Move, Release or Scroll.
 * These find the topmost graphic under the point, climb to the nearest node that takes the event,
 * and send it there. Nodes remembered between events are held as Refs, because a handler may
 * destroy them, and Sync turns them into plain pointers just before a send.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/DrawOrder.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {

namespace {

// Twice the signed area of the triangle a, b, p; its sign tells on which side of the line from a
// to b the point lies.
float Cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Inside the convex quad a-b-c-d (either winding); an edge-on quad holds nothing.
bool QuadContains(const Vec2 (&q)[4], Vec2 p) {
  // The two triangles add up to twice the quad's signed area, whose sign gives the winding. For
  // (0,0), (0,2), (2,2), (2,0) it is -8. The point (1,1) gives -2 on the first edge and passes;
  // (3,1) gives +2 on the third edge and is outside. A point on an edge gives 0 and counts as
  // inside.
  const float area = Cross(q[0], q[1], q[2]) + Cross(q[0], q[2], q[3]);
  if (std::fabs(area) < 1e-3f) return false;
  for (int i = 0; i < 4; ++i) {
    const float side = Cross(q[i], q[(i + 1) % 4], p);
    if ((area > 0 && side < 0) || (area < 0 && side > 0)) return false;
  }
  return true;
}

// The flag and clip checks come before the corner projection, which is the costlier part. HitRect,
// not the drawn rectangle, sets the area, so a touch area can reach past the picture.
bool Hits(const GraphicVisit& at, Vec2 screen) {
  if (!at.graphic.RaycastTarget() || !CanvasGroup::EffectiveBlocksRaycasts(at.node)) return false;
  if (at.clip && !at.clip->Contains(screen)) return false;
  const Rect r = at.graphic.HitRect();
  // The corners must go round the rectangle in order; QuadContains treats neighbours in the array
  // as edges.
  const Vec2 local[4] = {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
  Vec2 quad[4];
  for (int i = 0; i < 4; ++i) quad[i] = DrawOrder::Project(at.camera, at.world.MultiplyPoint({local[i], 0}));
  return QuadContains(quad, screen);
}

bool IsSelfOrAncestor(const Node* maybeAncestor, const Node* node) {
  return maybeAncestor == node || (node && maybeAncestor && node->IsChildOf(*maybeAncestor));
}

void Dispatch(PointerHandler& handler, PointerEventKind kind, PointerEvent& event) {
  switch (kind) {
    case PointerEventKind::Enter: handler.OnPointerEnter(event); break;
    case PointerEventKind::Exit: handler.OnPointerExit(event); break;
    case PointerEventKind::Down: handler.OnPointerDown(event); break;
    case PointerEventKind::Up: handler.OnPointerUp(event); break;
    case PointerEventKind::Click: handler.OnPointerClick(event); break;
    case PointerEventKind::InitializeDrag: handler.OnInitializeDrag(event); break;
    case PointerEventKind::BeginDrag: handler.OnBeginDrag(event); break;
    case PointerEventKind::Drag: handler.OnDrag(event); break;
    case PointerEventKind::EndDrag: handler.OnEndDrag(event); break;
    case PointerEventKind::Scroll: handler.OnScroll(event); break;
    case PointerEventKind::Select: handler.OnSelect(); break;
    case PointerEventKind::Deselect: handler.OnDeselect(); break;
    case PointerEventKind::Submit: handler.OnSubmit(); break;
  }
}

// Gives the component as a handler only if it is active, enabled and takes this kind. Send asks
// for each component in turn, so one that an earlier handler has just disabled is passed over.
PointerHandler* TakerOf(Component& component, PointerEventKind kind) {
  auto* handler = dynamic_cast<PointerHandler*>(&component);
  return handler && component.IsActiveAndEnabled() && handler->Handles(kind) ? handler : nullptr;
}

}  // namespace

EventSystem& EventSystem::Main() {
  static EventSystem system;
  return system;
}

std::vector<RaycastHit> EventSystem::RaycastAll(Vec2 screen) const {
  std::vector<RaycastHit> hits;
  DrawOrder::ForEachGraphic([&](const GraphicVisit& at) {
    if (Hits(at, screen)) hits.push_back({&at.node, &at.graphic});
  });
  // Graphics are visited back to front, so the list is turned round to put the topmost hit first.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

Node* EventSystem::TopHit(Vec2 screen) const {
  Node* top = nullptr;
  DrawOrder::ForEachGraphic([&](const GraphicVisit& at) {
    // The last hit in draw order wins, which gives the node RaycastAll would list first, without
    // building the list.
    if (Hits(at, screen)) top = &at.node;
  });
  return top;
}

// A null node gives null, so the result of TopHit can be passed in unchecked. The climb is what
// lets an image or label inside a control hand its events to the control.
Node* EventSystem::HandlerFor(Node* node, PointerEventKind kind) {
  for (Node* n = node; n; n = n->Parent()) {
    for (Component* component : n->Components()) {
      if (TakerOf(*component, kind)) return n;
    }
  }
  return nullptr;
}

bool EventSystem::Send(Node* node, PointerEventKind kind, PointerEvent& event) {
  if (!node) return false;
  bool taken = false;
  const Ref<Node> keep(node);
  for (Component* component : node->Components()) {
    if (!keep) break;  // a handler destroyed the node
    if (PointerHandler* handler = TakerOf(*component, kind)) {
      Dispatch(*handler, kind, event);
      taken = true;
    }
  }
  return taken;
}

void EventSystem::SetSelected(Node* node) {
  // Calls made from inside a select or deselect handler are ignored, which keeps the two events
  // from nesting. Choosing the node already selected sends nothing.
  if (selecting_ || node == selected_.Get()) return;
  selecting_ = true;
  PointerEvent none;
  Node* old = selected_.Get();
  // The new selection is stored before either event goes out, so handlers that ask Selected()
  // already see it.
  selected_ = node ? Ref<Node>(node) : Ref<Node>();
  Send(old, PointerEventKind::Deselect, none);
  Send(node, PointerEventKind::Select, none);
  selecting_ = false;
}

// Leaves the hovered lists of the real pointers alone, so this enter brings no later exit with it.
void EventSystem::SendPointerEnter(Node& node) {
  PointerEvent event;
  event.enterTarget = &node;
  Send(&node, PointerEventKind::Enter, event);
}

void EventSystem::SendSubmit(Node& node) {
  PointerEvent none;
  Send(&node, PointerEventKind::Submit, none);
}

// Makes the state on first use. The button number comes from the id: mouse button 1 has id -2, and
// -1 - (-2) = 1; a finger always reports 0. References into the map stay valid while states for
// other pointers are added.
EventSystem::PointerState& EventSystem::StateFor(int pointerId) {
  auto [it, added] = pointers_.try_emplace(pointerId);
  if (added) {
    it->second.data.pointerId = pointerId;
    it->second.data.button = Input::IsMousePointer(pointerId) ? -1 - pointerId : 0;
  }
  return it->second;
}

void EventSystem::Sync(PointerState& state) {
  state.data.pressTarget = state.press.Get();
  state.data.dragTarget = state.drag.Get();
  state.data.enterTarget = state.enter.Get();
}

// Handlers receive the pointer's own data, not a copy, so what they change in it, such as
// useDragThreshold, holds for the steps that follow.
void EventSystem::SendTo(PointerState& state, Node* node, PointerEventKind kind) {
  Sync(state);
  Send(node, kind, state.data);
}

// Moves the hover from the old chain of nodes to the new one, leaving shared ancestors
// undisturbed. With Button, List, UI hovered and Label inside List as the target, Button gets an
// exit, Label an enter, and the list becomes Label, List, UI.
void EventSystem::EnterAndExit(PointerState& state, Node* target) {
  Node* current = state.enter.Get();
  // A null target goes on even when nothing is current: the entered node may have been destroyed
  // while its ancestors still wait for their exits.
  if (target && current == target) return;
  // Exits from the old node up to the first node that also holds the new one.
  std::vector<Ref<Node>> stay;
  for (Ref<Node>& ref : state.hovered) {
    Node* node = ref.Get();
    if (!node) continue;
    if (target && IsSelfOrAncestor(node, target)) {
      stay.push_back(ref);
    } else {
      SendTo(state, node, PointerEventKind::Exit);
    }
  }
  state.hovered = std::move(stay);
  // Changed between the two rounds, so exits carry the old enter target and enters the new one.
  state.enter = target ? Ref<Node>(target) : Ref<Node>();
  if (!target) return;
  std::vector<Ref<Node>> entered;
  for (Node* n = target; n; n = n->Parent()) {
    const bool already =
        std::any_of(state.hovered.begin(), state.hovered.end(), [n](const Ref<Node>& ref) { return ref.Get() == n; });
    if (already) break;
    // The chain is collected before anything is sent, as a handler may destroy or move nodes in
    // it.
    entered.emplace_back(n);
  }
  for (Ref<Node>& ref : entered) {
    if (Node* node = ref.Get()) SendTo(state, node, PointerEventKind::Enter);
  }
  // Leaf first, as the exits are sent.
  entered.insert(entered.end(), state.hovered.begin(), state.hovered.end());
  state.hovered = std::move(entered);
}

void EventSystem::Press(PointerState& state, Vec2 position) {
  PointerEvent& data = state.data;
  data.delta = {};
  data.position = position;
  data.pressPosition = position;
  data.dragging = false;
  data.useDragThreshold = true;
  data.eligibleForClick = true;
  state.pressed = true;
  Node* hit = TopHit(position);
  // A press only clears the selection here; selecting is left to the handler of the down event.
  // Pressing the object already selected keeps it, and with no selectable hit and nothing selected
  // both sides are null.
  if (HandlerFor(hit, PointerEventKind::Select) != Selected()) SetSelected(nullptr);
  // Fingers and the left button carry the hover. The other mouse buttons share the same cursor and
  // would send a second set of enters.
  if (!Input::IsMousePointer(data.pointerId) || data.pointerId == Input::MousePointerId(0)) {
    EnterAndExit(state, hit);
  }
  Node* pressed = HandlerFor(hit, PointerEventKind::Down);
  if (pressed) {
    SendTo(state, pressed, PointerEventKind::Down);
  } else {
    // Nothing takes the down, but the click handler is remembered so that the release can still
    // click it.
    pressed = HandlerFor(hit, PointerEventKind::Click);
  }
  state.press = pressed ? Ref<Node>(pressed) : Ref<Node>();
  Node* drag = HandlerFor(hit, PointerEventKind::Drag);
  state.drag = drag ? Ref<Node>(drag) : Ref<Node>();
  // Sent at the press, before any movement, which gives the handler its chance to turn the drag
  // threshold off.
  if (drag) SendTo(state, drag, PointerEventKind::InitializeDrag);
}

void EventSystem::Drag(PointerState& state) {
  PointerEvent& data = state.data;
  if (!state.pressed || !state.drag) return;
  const Vec2 moved = data.position - data.pressPosition;
  // With the threshold at 10, a 6 pixel move starts nothing and a 20 pixel move does. The distance
  // counts from the press, so slow movement adds up.
  if (!data.dragging && (!data.useDragThreshold || moved.Length() >= dragThreshold)) {
    SendTo(state, state.drag.Get(), PointerEventKind::BeginDrag);
    data.dragging = true;
  }
  if (!data.dragging) return;
  if (state.press && state.press.Get() != state.drag.Get()) {
    SendTo(state, state.press.Get(), PointerEventKind::Up);
    data.eligibleForClick = false;
    state.press = {};
  }
  // The move that begins a drag also gets here, so BeginDrag is followed at once by the first
  // Drag.
  SendTo(state, state.drag.Get(), PointerEventKind::Drag);
}

void EventSystem::Move(PointerState& state, Vec2 position, bool hover) {
  state.data.delta = position - state.data.position;
  state.data.position = position;
  // The hover is brought up to date first, so exits and enters come before the drag events of the
  // same move.
  if (hover) EnterAndExit(state, TopHit(position));
  if (state.data.delta.x != 0 || state.data.delta.y != 0) Drag(state);
}

void EventSystem::Release(PointerState& state, Vec2 position) {
  PointerEvent& data = state.data;
  // A pointer may lift somewhere it was never reported; that last stretch is played as a move
  // first, so hover and drag catch up before the up event.
  if (position.x != data.position.x || position.y != data.position.y) {
    const bool hover = !Input::IsMousePointer(data.pointerId) || data.pointerId == Input::MousePointerId(0);
    Move(state, position, hover);
  }
  if (!state.pressed) return;
  Node* hit = TopHit(position);
  Node* pressed = state.press.Get();
  SendTo(state, pressed, PointerEventKind::Up);
  // The null check matters: with nothing pressed and no click handler under the pointer the
  // comparison alone would hold.
  if (pressed && pressed == HandlerFor(hit, PointerEventKind::Click) && data.eligibleForClick) {
    SendTo(state, pressed, PointerEventKind::Click);
  }
  data.eligibleForClick = false;
  state.press = {};
  state.pressed = false;
  if (state.drag && data.dragging) SendTo(state, state.drag.Get(), PointerEventKind::EndDrag);
  data.dragging = false;
  state.drag = {};
  if (!Input::IsMousePointer(data.pointerId)) {
    // Clears the whole hovered chain.
    EnterAndExit(state, nullptr);  // a lifted finger is nowhere
  } else if (data.pointerId == Input::MousePointerId(0)) {
    EnterAndExit(state, hit);
  }
}

void EventSystem::Scroll(PointerState& state, Vec2 position, Vec2 delta) {
  state.data.scrollDelta = delta;
  Sync(state);
  Send(HandlerFor(TopHit(position), PointerEventKind::Scroll), PointerEventKind::Scroll, state.data);
  // Cleared again so that later events of this pointer do not carry an old scroll amount.
  state.data.scrollDelta = {};
}

void EventSystem::Process() {
  if (!enabled) return;
  // Held as a list of its own, so actions that handlers cause are not picked up in this pass.
  const std::vector<PointerAction> actions = Input::Main().PointerActions();
  for (const PointerAction& action : actions) {
    const bool mouse = Input::IsMousePointer(action.pointerId);
    switch (action.kind) {
      case PointerAction::Kind::Down: Press(StateFor(action.pointerId), action.position); break;
      case PointerAction::Kind::Up:
        Release(StateFor(action.pointerId), action.position);
        // Finger state ends with the touch, and a later touch with the same id starts afresh.
        // Mouse states stay, since the cursor goes on hovering.
        if (!mouse) pointers_.erase(action.pointerId);
        break;
      case PointerAction::Kind::Move:
        if (mouse) {
          // One mouse: the left button's state follows the hover, the others only drag.
          for (int button = 0; button < 3; ++button) {
            const int id = Input::MousePointerId(button);
            if (button == 0 || pointers_.count(id) != 0) Move(StateFor(id), action.position, button == 0);
          }
        } else if (pointers_.count(action.pointerId) != 0) {
          Move(pointers_[action.pointerId], action.position, true);
        }
        break;
      case PointerAction::Kind::Scroll: Scroll(StateFor(action.pointerId), action.position, action.scrollDelta); break;
    }
  }
}

// Forgets pointers and selection without sending exits or a deselect, and puts dragThreshold and
// enabled back to their defaults.
void EventSystem::Reset() { *this = EventSystem(); }

}  // namespace Engine
