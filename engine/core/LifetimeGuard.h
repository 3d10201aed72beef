#pragma once

#include <memory>
#include <utility>

namespace Engine {

// Tells a flow that awaits across its owner's teardown (a restart, a closed
// dialog) whether the owner still lives. The owner holds a guard; a flow takes
// a token (Watch) before it awaits and checks it before it touches the owner again.
// A copy of the owner (a component cloned from its template) gets a lifetime
// of its own: copying a guard makes a fresh one, and assigning keeps its own.
class LifetimeGuard {
 public:
  class Token {
   public:
    bool Alive() const { return alive_.lock() != nullptr; }
    explicit operator bool() const { return Alive(); }

   private:
    friend class LifetimeGuard;
    explicit Token(std::weak_ptr<const bool> alive) : alive_(std::move(alive)) {}
    std::weak_ptr<const bool> alive_;
  };

  LifetimeGuard() = default;
  LifetimeGuard(const LifetimeGuard& /*other*/) {}
  LifetimeGuard& operator=(const LifetimeGuard& /*other*/) { return *this; }

  [[nodiscard]] Token Watch() const { return Token(alive_); }

  // Ends every token early, for an owner that tears down before its destructor.
  void End() { alive_.reset(); }

 private:
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace Engine
