#pragma once

#include <deque>

#include "engine/core/Task.h"

namespace Vevidu::Game {

// A gate of one: one holder at a time, the waiters let through first come,
// first served. Release gives the gate to the next waiter, or frees it.
class SceneLoadGate {
 public:
  // The one gate that serialises scene loads in the whole process.
  static SceneLoadGate& Process();

  Engine::Task<void> Wait();
  void Release();
  // 1 while free, 0 while held.
  int CurrentCount() const { return free_ ? 1 : 0; }

 private:
  bool free_ = true;
  std::deque<Engine::Promise<void>> waiters_;
};

}  // namespace Vevidu::Game
