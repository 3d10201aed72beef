#pragma once

#include <memory>
#include <utility>

namespace Vevidu::Game {

// An owned object that a copy does not share: the copy starts empty. A screen
// component is cloned from its template, and its run-time parts (which hold
// references to the component they belong to) must be made anew by the clone.
template <class T>
class FreshOnCopy {
 public:
  FreshOnCopy() = default;
  FreshOnCopy(const FreshOnCopy& /*other*/) {}
  FreshOnCopy& operator=(const FreshOnCopy&) = delete;
  ~FreshOnCopy() = default;

  template <class... Args>
  T& Emplace(Args&&... args) {
    value_ = std::make_unique<T>(std::forward<Args>(args)...);
    return *value_;
  }
  explicit operator bool() const { return value_ != nullptr; }
  T* operator->() const { return value_.get(); }
  T& operator*() const { return *value_; }

 private:
  std::unique_ptr<T> value_;
};

}  // namespace Vevidu::Game
