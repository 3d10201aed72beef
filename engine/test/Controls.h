#pragma once

#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/ui/PointerEvent.h"

namespace Engine {

class Node;

// What a finger can do to a control.
enum class Touch { Tap, Type, Drag };

struct Control {
  Engine::Node* Node = nullptr;
  std::string Path;  // the node's path in the world, the control's name in the report
  Touch How = Touch::Tap;
  Vec2 At;     // the screen point the event system hits it at
  Rect Where;  // its rectangle on screen, clipped to the screen
};

// The controls that a finger reaches right now: every active node that takes
// a click, a press or a drag (buttons, toggles, cells, tabs, input fields,
// scroll views), interactable, whose visible centre the event system's hit
// test gives to it. What a dialog or an overlay covers is left out, so the
// list is the topmost layer's.
std::vector<Control> ReachableControls(int screenWidth, int screenHeight);

// Whether the node's own handlers take this kind of touch (a control not interactable takes none).
bool TakesTouch(const Node& node, PointerEventKind kind);

}  // namespace Engine
