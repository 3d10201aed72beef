#pragma once

#include <memory>

namespace Vevidu::Game {

// Sets a pass's guard for as long as it lives: however the pass ends (its
// normal end, an early return or a fault), the guard is cleared, so a pass
// that failed once does not keep the next ones from starting. A pass that
// ends after its owner went (`alive` expired) touches nothing.
class PassGuard {
 public:
  PassGuard(bool& flag, std::weak_ptr<const int> alive) : flag_(flag), alive_(std::move(alive)) { flag_ = true; }
  ~PassGuard() {
    if (!alive_.expired()) flag_ = false;
  }
  PassGuard(const PassGuard&) = delete;
  PassGuard& operator=(const PassGuard&) = delete;

 private:
  bool& flag_;
  std::weak_ptr<const int> alive_;
};

}  // namespace Vevidu::Game
