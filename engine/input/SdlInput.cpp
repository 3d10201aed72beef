/*
 * Translates SDL events into calls on the shared Input, converting positions to screen pixels on
 * the way. Handle picks the event's kind, drops the duplicates SDL makes between mouse and touch,
 * and maps buttons, keys and fingers to the engine's own ids. Its result says whether the event
 * was of an input kind, not whether it changed anything.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace Engine {

namespace {

// A window whose renderer has a logical size gets its mouse events from SDL
// already in that size's pixels; everywhere else they are window pixels.
float MouseScale(Uint32 windowId, float windowScale) {
  SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr;
  SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
  int width = 0, height = 0;
  if (renderer) SDL_RenderGetLogicalSize(renderer, &width, &height);
  // SDL gives a logical size of 0 by 0 when none is set, and the window scale then applies.
  return width > 0 ? 1.0f : windowScale;
}

// SDL numbers the middle button before the right one, so the order has to be mapped. Other buttons
// give -1, and Handle drops them.
int MouseButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Leaves key untouched and returns false for a key the game does not read. The keypad's Enter
// counts as Return.
bool KeyOf(SDL_Keycode code, Key& key) {
  switch (code) {
    case SDLK_ESCAPE: key = Key::Escape; return true;
    case SDLK_AC_BACK: key = Key::AndroidBack; return true;
    case SDLK_LSHIFT: key = Key::LeftShift; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = Key::Return; return true;
    case SDLK_BACKSPACE: key = Key::Backspace; return true;
    default: return false;
  }
}

}  // namespace

Vec2 SdlInput::WindowToScreen(Vec2 window, float windowScale, int screenHeight) {
  // A scale of zero or less is taken as 1, which keeps the division valid.
  const float scale = windowScale > 0 ? windowScale : 1;
  // At scale 0.5 and height 1920, window (270, 120) becomes (540, 1680).
  return {window.x / scale, static_cast<float>(screenHeight) - window.y / scale};
}

bool SdlInput::Handle(const SDL_Event& event, float windowScale, int screenWidth, int screenHeight) {
  Input& input = Input::Main();
  auto mouseAt = [&](Uint32 windowId, int x, int y) {
    return WindowToScreen({static_cast<float>(x), static_cast<float>(y)}, MouseScale(windowId, windowScale),
                          screenHeight);
  };
  auto fingerAt = [&](const SDL_TouchFingerEvent& f) {
    // SDL gives fingers as fractions of the window, so the screen size alone converts them and the
    // window scale plays no part.
    return Vec2{f.x * static_cast<float>(screenWidth), (1 - f.y) * static_cast<float>(screenHeight)};
  };
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        input.PointerMove(Input::MousePointerId(0), mouseAt(event.motion.windowID, event.motion.x, event.motion.y));
      }
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = MouseButtonIndex(event.button.button);
      if (event.button.which == SDL_TOUCH_MOUSEID || button < 0) return true;
      const Vec2 at = mouseAt(event.button.windowID, event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        input.PointerDown(Input::MousePointerId(button), at);
      } else {
        input.PointerUp(Input::MousePointerId(button), at);
      }
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // A flipped wheel reports reversed deltas; the sign turns them back, so that up stays
      // positive.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // The scroll is placed at the last mouse position Input has recorded.
      input.Scroll(input.MousePosition(), Vec2{event.wheel.preciseX, event.wheel.preciseY} * flip);
      return true;
    }
    case SDL_FINGERDOWN:
      if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
        input.PointerDown(input.FingerFor(event.tfinger.fingerId, true), fingerAt(event.tfinger));
      }
      return true;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      const int id = input.FingerFor(event.tfinger.fingerId, false);
      // A finger whose press was never taken has no id. Passing -1 on would make it the left mouse
      // button.
      if (id < 0) return true;
      if (event.type == SDL_FINGERMOTION) {
        input.PointerMove(id, fingerAt(event.tfinger));
      } else {
        input.PointerUp(id, fingerAt(event.tfinger));
        // Forgotten only after the lookup above. The ended touch still holds its number until the
        // frame ends.
        input.ForgetFinger(event.tfinger.fingerId);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key key{};
      // Other keys still count as input events, so the caller is told they were handled.
      if (!KeyOf(event.key.keysym.sym, key)) return true;
      if (event.type == SDL_KEYDOWN) {
        input.PressKey(key);
      } else {
        input.ReleaseKey(key);
      }
      return true;
    }
    case SDL_TEXTINPUT: input.AddText(event.text.text); return true;
    default: return false;
  }
}

}  // namespace Engine
