#pragma once

namespace Vevidu::Game {

// Sets a pass's guard for as long as it lives: however the pass ends (its
// normal end, an early return or a fault), the guard is cleared, so a pass
// that failed once does not keep the next ones from starting.
class PassGuard {
 public:
  explicit PassGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~PassGuard() { flag_ = false; }
  PassGuard(const PassGuard&) = delete;
  PassGuard& operator=(const PassGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace Vevidu::Game
