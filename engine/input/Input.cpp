/*
 * Keeps the state of touches, mouse, keys and text for one frame, together with the ordered list
 * of pointer actions behind it. The pointer and key calls update the state as events arrive,
 * readers query it during the frame, and EndFrame then clears what belongs to that frame alone.
 * Held keys, held buttons and fingers still down carry over.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <set>

namespace Engine {

namespace {
unsigned Bit(Key key) { return 1U << static_cast<unsigned>(key); }
}  // namespace

Input& Input::Main() {
  static Input input;
  return input;
}

bool Input::MouseButton(int button) const {
  return button >= 0 && button < 3 && (mouseButtons_ & (1U << static_cast<unsigned>(button))) != 0;
}

bool Input::KeyHeld(Key key) const { return (keysHeld_ & Bit(key)) != 0; }
bool Input::KeyDown(Key key) const { return (keysDown_ & Bit(key)) != 0; }

Touch* Input::FindTouch(int fingerId) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  // Points into the vector, so it holds only until touches_ next grows or shrinks.
  return it == touches_.end() ? nullptr : &*it;
}

void Input::Record(PointerAction action) {
  // Moves of one pointer between its other actions come to one: where it went.
  if (action.kind == PointerAction::Kind::Move && !actions_.empty()) {
    // Only the latest action is compared, so a press or another pointer's move in between keeps
    // two moves apart and the order intact.
    auto& last = actions_.back();
    if (last.kind == PointerAction::Kind::Move && last.pointerId == action.pointerId) {
      last.position = action.position;
      return;
    }
  }
  actions_.push_back(action);
}

void Input::PointerDown(int pointerId, Vec2 position) {
  if (IsMousePointer(pointerId)) {
    // Mouse ids count down from -1, so -1 sets bit 0 and -3 sets bit 2.
    mouseButtons_ |= 1U << static_cast<unsigned>(-1 - pointerId);
    mousePosition_ = position;
  } else if (Touch* touch = FindTouch(pointerId)) {
    *touch = {pointerId, position, {}, TouchPhase::Began};
  } else {
    touches_.push_back({pointerId, position, {}, TouchPhase::Began});
  }
  Record({PointerAction::Kind::Down, pointerId, position, {}});
}

void Input::PointerMove(int pointerId, Vec2 position) {
  if (IsMousePointer(pointerId)) {
    mousePosition_ = position;
  } else if (Touch* touch = FindTouch(pointerId)) {
    // Adds up, since several moves can arrive in one frame.
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    // A touch that began this frame stays Began even if it moves, so readers do not miss its
    // start.
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
  }
  Record({PointerAction::Kind::Move, pointerId, position, {}});
}

void Input::PointerUp(int pointerId, Vec2 position) {
  if (IsMousePointer(pointerId)) {
    mouseButtons_ &= ~(1U << static_cast<unsigned>(-1 - pointerId));
    mousePosition_ = position;
  } else if (Touch* touch = FindTouch(pointerId)) {
    touch->position = position;
    // The touch stays listed as Ended until EndFrame, so this frame can still see the lift.
    touch->phase = TouchPhase::Ended;
  }
  Record({PointerAction::Kind::Up, pointerId, position, {}});
}

void Input::Scroll(Vec2 position, Vec2 delta) {
  mousePosition_ = position;
  Record({PointerAction::Kind::Scroll, MousePointerId(0), position, delta});
}

void Input::PressKey(Key key) {
  // A key already held is a repeat and does not count as newly down.
  if (!KeyHeld(key)) keysDown_ |= Bit(key);
  keysHeld_ |= Bit(key);
}

// The down bit is left alone, so a key pressed and released within one frame still reads as down
// in it.
void Input::ReleaseKey(Key key) { keysHeld_ &= ~Bit(key); }

int Input::FingerFor(std::int64_t deviceFinger, bool allocate) {
  if (auto it = deviceFingers_.find(deviceFinger); it != deviceFingers_.end()) return it->second;
  if (!allocate) return -1;
  std::set<int> used;
  for (const auto& [device, id] : deviceFingers_) used.insert(id);
  // A touch that ended this frame may already be forgotten by its device id but is still listed,
  // so its number stays taken. With 0 and 2 in use, the new finger gets 1.
  for (const Touch& touch : touches_) used.insert(touch.fingerId);
  int id = 0;
  while (used.count(id) != 0) ++id;
  deviceFingers_[deviceFinger] = id;
  return id;
}

void Input::EndFrame() {
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {};
  }
  keysDown_ = 0;
  text_.clear();
  actions_.clear();
}

void Input::Reset() { *this = Input(); }

}  // namespace Engine
