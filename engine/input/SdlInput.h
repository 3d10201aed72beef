#pragma once

#include "engine/math/Vec2.h"

union SDL_Event;

namespace Engine {

// Turns SDL's pointer, key and text events into the Input state. Window
// pixels (y down) become screen pixels (origin bottom-left) through the
// window scale; SDL's mouse events made from touches and touches made from
// the mouse are dropped, so that one press is one pointer.
class SdlInput {
 public:
  // Whether the event was an input event (taken or dropped).
  static bool Handle(const SDL_Event& event, float windowScale, int screenWidth, int screenHeight);
  static Vec2 WindowToScreen(Vec2 window, float windowScale, int screenHeight);
};

}  // namespace Engine
