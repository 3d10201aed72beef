#pragma once

#include <initializer_list>

#include "engine/math/Vec2.h"

namespace Engine {

class Node;

enum class PointerEventKind : unsigned {
  Enter,
  Exit,
  Down,
  Up,
  Click,
  InitializeDrag,
  BeginDrag,
  Drag,
  EndDrag,
  Scroll,
  Select,
  Deselect,
  Submit,
};

// A set of event kinds, as a handler declares the ones it takes.
constexpr unsigned PointerEventMask(std::initializer_list<PointerEventKind> kinds) {
  unsigned mask = 0;
  for (PointerEventKind kind : kinds) mask |= 1U << static_cast<unsigned>(kind);
  return mask;
}
inline constexpr unsigned kAllPointerEvents = (1U << (static_cast<unsigned>(PointerEventKind::Submit) + 1)) - 1;

// What a handler is told of the pointer. Positions are screen pixels
// (origin bottom-left); the targets are valid during the call only.
struct PointerEvent {
  int pointerId = 0;  // a touch's finger id; the mouse buttons -1 left, -2 right, -3 middle
  int button = 0;     // 0 primary (a touch or the left button), 1 right, 2 middle
  Vec2 position;
  Vec2 pressPosition;
  Vec2 delta;        // since the pointer's last event
  Vec2 scrollDelta;  // wheel notches, y up
  bool dragging = false;
  // A potential drag handler may clear it to begin dragging at the first move.
  bool useDragThreshold = true;
  bool eligibleForClick = false;
  Node* pressTarget = nullptr;
  Node* dragTarget = nullptr;
  Node* enterTarget = nullptr;
};

}  // namespace Engine
