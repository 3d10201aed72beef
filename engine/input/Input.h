#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace Engine {

// The keys the game reads. Escape and the Android back key are both the back
// key; Return and Backspace drive the screen keyboard on a desktop.
enum class Key { Escape, AndroidBack, LeftShift, Return, Backspace };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;  // small and stable while the finger is down: the lowest free number
  Vec2 position;     // screen pixels, origin bottom-left
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// One change of a pointer, in the order it happened within the frame.
struct PointerAction {
  enum class Kind { Down, Move, Up, Scroll };
  Kind kind = Kind::Move;
  int pointerId = 0;  // a touch's finger id; the mouse buttons -1 left, -2 right, -3 middle
  Vec2 position;
  Vec2 scrollDelta;  // wheel notches, y up
};

// What the player does with the device this frame: touches, mouse buttons
// and wheel, keys, typed text. The frame loop's Events step fills it from SDL
// (the harness fills it by hand); "this frame" states last until the frame ends.
class Input {
 public:
  static Input& Main();

  static constexpr int MousePointerId(int button) { return -1 - button; }
  static constexpr bool IsMousePointer(int pointerId) { return pointerId < 0; }

  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const std::vector<Touch>& Touches() const { return touches_; }
  // 0 left, 1 right, 2 middle.
  bool MouseButton(int button) const;
  bool AnyMouseButton() const { return mouseButtons_ != 0; }
  Vec2 MousePosition() const { return mousePosition_; }
  bool KeyHeld(Key key) const;
  bool KeyDown(Key key) const;
  // Escape or the Android back key went down this frame.
  bool BackKeyDown() const { return KeyDown(Key::Escape) || KeyDown(Key::AndroidBack); }
  // The text typed this frame (UTF-8), for the text field.
  const std::string& Text() const { return text_; }
  const std::vector<PointerAction>& PointerActions() const { return actions_; }

  // Pointers by id (see PointerAction); a touch id becomes a touch, a mouse id a held button.
  void PointerDown(int pointerId, Vec2 position);
  void PointerMove(int pointerId, Vec2 position);
  void PointerUp(int pointerId, Vec2 position);
  void Scroll(Vec2 position, Vec2 delta);
  void PressKey(Key key);
  void ReleaseKey(Key key);
  void AddText(const std::string& utf8) { text_ += utf8; }

  // The finger id of a device's finger; a new one when `allocate` (its first touch), else -1 when unknown.
  int FingerFor(std::int64_t deviceFinger, bool allocate);
  void ForgetFinger(std::int64_t deviceFinger) { deviceFingers_.erase(deviceFinger); }

  // The frame is over: ended touches go, the others stand still, this frame's keys, actions and text clear.
  void EndFrame();
  void Reset();

 private:
  Touch* FindTouch(int fingerId);
  void Record(PointerAction action);

  std::vector<Touch> touches_;
  unsigned mouseButtons_ = 0;
  Vec2 mousePosition_;
  unsigned keysHeld_ = 0;
  unsigned keysDown_ = 0;
  std::string text_;
  std::vector<PointerAction> actions_;
  std::map<std::int64_t, int> deviceFingers_;
};

}  // namespace Engine
