#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Ref.h"

namespace Engine {

// An event of a component that templates wire: bindings to members of other
// components are kept as (handle, member) so that a clone of the subtree
// calls the copies; run-time subscriptions are not copied. Invoking calls the
// bindings whose target still exists, in binding order, then the subscribers.
template <class... Args>
class Event {
 public:
  Event() = default;
  Event(const Event& other) : bindings_(other.bindings_) {}
  Event& operator=(const Event& other) {
    bindings_ = other.bindings_;
    return *this;
  }

  template <class T>
  void Bind(T& target, void (T::*member)(Args...)) {
    bindings_.push_back({RefBase(&target), [member](Object& o, Args... args) {
                           (static_cast<T&>(o).*member)(std::forward<Args>(args)...);
                         }});
  }
  [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> handler) {
    return subscribers_.Subscribe(std::move(handler));
  }
  void Invoke(Args... args) const {
    auto bindings = bindings_;
    for (auto& binding : bindings) {
      if (Object* target = binding.target.GetObject()) binding.call(*target, args...);
    }
    subscribers_.Raise(args...);
  }
  std::size_t BindingCount() const { return bindings_.size(); }
  void RemoveAllBindings() { bindings_.clear(); }

  void VisitRefs(RefVisitor& visitor) {
    for (auto& binding : bindings_) visitor.Visit(binding.target);
  }

 private:
  struct Binding {
    RefBase target;
    std::function<void(Object&, Args...)> call;
  };
  std::vector<Binding> bindings_;
  Signal<Args...> subscribers_;
};

}  // namespace Engine
