#pragma once

#include <map>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvent.h"

namespace Engine {

class Graphic;
class Node;

struct RaycastHit {
  Node* node;
  const Graphic* graphic;
};

// Turns the frame's pointer actions into events on the scene (the frame
// loop's Input step) and keeps the selected object. Hits count raycast-target
// graphics only, top first in the draw order, on the projected quad of their
// rectangle, clipped by rectangle masks and skipping subtrees whose canvas
// groups do not block raycasts. The rules: a press goes to the nearest down
// handler (else the nearest click handler) and its release to the same node;
// a click only when press and release reach the same handler and no drag
// began; enter and exit follow every pointer, pressed or not; a drag begins
// past the threshold at the nearest drag handler, which also gets the end;
// when a drag takes over a press, the pressed node gets its release at once.
// Each pointer (finger, mouse button) has its own state.
class EventSystem {
 public:
  static EventSystem& Main();

  float dragThreshold = 10;  // screen pixels
  bool enabled = true;

  std::vector<RaycastHit> RaycastAll(Vec2 screen) const;
  // The node of the topmost hit; null when nothing is hit.
  Node* TopHit(Vec2 screen) const;

  Node* Selected() const { return selected_.Get(); }
  // Deselects the old selection, then selects the new one; null clears it.
  void SetSelected(Node* node);
  void SendPointerEnter(Node& node);
  void SendSubmit(Node& node);

  // The nearest node from `node` upward with an active, enabled component taking `kind`.
  static Node* HandlerFor(Node* node, PointerEventKind kind);
  // Sends `kind` to the components of `node` taking it; whether any did.
  static bool Send(Node* node, PointerEventKind kind, PointerEvent& event);

  // Consumes this frame's pointer actions from Input.
  void Process();
  void Reset();

 private:
  struct PointerState {
    PointerEvent data;
    Ref<Node> enter;
    std::vector<Ref<Node>> hovered;
    Ref<Node> press;
    Ref<Node> drag;
    bool pressed = false;
  };

  PointerState& StateFor(int pointerId);
  void Press(PointerState& state, Vec2 position);
  void Move(PointerState& state, Vec2 position, bool hover);
  void Release(PointerState& state, Vec2 position);
  void Scroll(PointerState& state, Vec2 position, Vec2 delta);
  void EnterAndExit(PointerState& state, Node* target);
  void Drag(PointerState& state);
  static void Sync(PointerState& state);
  static void SendTo(PointerState& state, Node* node, PointerEventKind kind);

  std::map<int, PointerState> pointers_;
  Ref<Node> selected_;
  bool selecting_ = false;
};

}  // namespace Engine
