#pragma once

#include <memory>
#include <type_traits>

namespace Vevidu::Game {

// A subscriber's callback that can be compared with another one: two callbacks
// are equal when they call the same member function on the same object (or the
// same free function). A subscriber therefore unsubscribes with a callback it
// builds anew from the same object and method, with no handle to keep.
// The object must outlive its subscriptions: unsubscribe before it goes.
template <class Event>
class EventCallback {
  static_assert(std::is_reference_v<Event>, "events are passed by reference");

 public:
  using Function = void (*)(Event);

  template <class Owner, class Method>
  requires std::is_member_function_pointer_v<Method> && std::is_invocable_v<Method, Owner*, Event> EventCallback(
      Owner* owner, Method method)
      : target_(std::make_shared<MemberTarget<Owner, Method>>(owner, method)) {}

  EventCallback(Function function) : target_(std::make_shared<FunctionTarget>(function)) {}

  void operator()(Event event) const { target_->Invoke(event); }

  friend bool operator==(const EventCallback& a, const EventCallback& b) { return a.target_->Equals(*b.target_); }

 private:
  struct Target {
    virtual ~Target() = default;
    virtual void Invoke(Event event) const = 0;
    virtual bool Equals(const Target& other) const = 0;
  };

  template <class Owner, class Method>
  struct MemberTarget final : Target {
    MemberTarget(Owner* o, Method m) : owner(o), method(m) {}
    void Invoke(Event event) const override { (owner->*method)(event); }
    bool Equals(const Target& other) const override {
      const auto* same = dynamic_cast<const MemberTarget*>(&other);
      return same != nullptr && same->owner == owner && same->method == method;
    }
    Owner* owner;
    Method method;
  };

  struct FunctionTarget final : Target {
    explicit FunctionTarget(Function f) : function(f) {}
    void Invoke(Event event) const override { function(event); }
    bool Equals(const Target& other) const override {
      const auto* same = dynamic_cast<const FunctionTarget*>(&other);
      return same != nullptr && same->function == function;
    }
    Function function;
  };

  // Shared so that copies of a chain's list are cheap; a target never changes.
  std::shared_ptr<const Target> target_;
};

}  // namespace Vevidu::Game
