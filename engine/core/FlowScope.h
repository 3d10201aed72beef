#pragma once

#include <concepts>
#include <coroutine>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

namespace Detail {
class BoundFrame;
class FlowScopeState;
}  // namespace Detail

// The lifetime that an owner (a component, a dialog, a manager) lends to the
// flows it starts. Binding is chosen at compile time from a coroutine's
// parameters (Task.h): a member coroutine of a class that offers `Flows()`, or
// a static or free one that takes such an object first by reference, is bound
// to that scope; one that holds an owner by reference or pointer anywhere
// else does not compile, unless its last parameter is `Engine::RunsUnbound`,
// which says it runs unbound (and never binds it). A coroutine lambda is never
// bound (its closure comes first), and the check sees neither what a flow
// captures or reads from its locals nor an owner only declared where the flow
// is defined. When the scope ends, each of its flows never resumes again. A flow suspended
// at a wait on a promise, a delay or a tween is destroyed there (its
// destructors run, what it awaited is let go); one suspended on another flow
// that is still running is destroyed when that flow ends, since that flow may
// hold references to its locals (a request it was handed by reference). A flow
// that is running when the scope ends goes at its next wait. Whoever awaited
// such a flow from elsewhere hears at the task pump after it went that it
// ended with nothing: a value-initialised result (false, 0, empty), so that a caller
// that outlives the owner goes on; a result that cannot be made so drops its
// awaiters, as for a promise that went.
// Declare it as the owner's last member, so that it ends first and the flows
// it destroys at once still meet the owner whole. A copy of the owner gets a
// scope of its own.
class FlowScope {
 public:
  FlowScope();
  FlowScope(const FlowScope& /*other*/) : FlowScope() {}
  FlowScope& operator=(const FlowScope& /*other*/) { return *this; }
  ~FlowScope() { End(); }

  // Ends the bound flows now, for an owner that tears down before its destructor.
  void End();
  bool Ended() const;
  // Flows bound to the scope that have not finished.
  int LiveFlows() const;

 private:
  friend class Detail::BoundFrame;
  std::shared_ptr<Detail::FlowScopeState> state_;
};

// What a coroutine's owner offers to bind its flows.
template <class T>
concept FlowOwner = requires(T& owner) {
  { owner.Flows() } -> std::same_as<FlowScope&>;
};

// Counts every suspension of every flow, for tools that interrupt a scenario
// at its k-th wait. A listener hears each one as it happens, on the main thread.
class FlowSuspensions {
 public:
  using Listener = void (*)(long long count);
  static long long Count();
  static void SetListener(Listener listener);
  static void Note();
};

namespace Detail {

class FlowScopeState {
 public:
  void Add(BoundFrame* frame) { frames_.push_back(frame); }
  void Remove(BoundFrame* frame);
  void End();
  bool Ended() const { return ended_; }
  int Live() const { return static_cast<int>(frames_.size()); }

 private:
  std::vector<BoundFrame*> frames_;
  bool ended_ = false;
};

// What stands between a bound frame and what it awaits: the awaited thing
// resumes (or drops) the relay, and the relay passes that on only while the
// frame still lives.
struct WaitLink {
  BoundFrame* frame = nullptr;
};

// A bound coroutine's side of its scope; lives in its promise.
class BoundFrame {
 public:
  BoundFrame() = default;
  BoundFrame(const BoundFrame&) = delete;
  BoundFrame& operator=(const BoundFrame&) = delete;
  ~BoundFrame();

  void Bind(FlowScope& scope, std::coroutine_handle<> handle);
  bool ScopeEnded() const { return scope_ && scope_->Ended(); }
  bool Suspended() const { return link_ != nullptr; }
  // The frame ended because its scope did, not because it finished or what it awaited went.
  bool EndedWithItsScope() const { return endedWithItsScope_; }

  // `onARunningFlow`: the wait is on another flow still running.
  std::shared_ptr<WaitLink> BeginWait(bool onARunningFlow);
  void CancelWait();
  // From the relay: the awaited thing finished.
  void Resume();
  // Destroys the suspended frame, which ends its promise and so this.
  void Destroy() { handle_.destroy(); }
  // For its scope's end: destroyed now, or, waiting on a running flow, when that flow ends.
  void EndWithItsScope();

 private:
  bool endedWithItsScope_ = false;
  bool onARunningFlow_ = false;
  std::shared_ptr<FlowScopeState> scope_;
  std::coroutine_handle<> handle_;
  std::shared_ptr<WaitLink> link_;
};

// A coroutine of one step that hands a resumption on to a bound frame. If it is
// destroyed unresumed (what it waited on went for good), so is the frame.
class Relay {
 public:
  struct promise_type {
    Relay get_return_object() { return Relay(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() {}
    [[noreturn]] void unhandled_exception() { std::terminate(); }
  };
  explicit Relay(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  std::coroutine_handle<> Handle() const { return handle_; }
  void Discard() { handle_.destroy(); }

 private:
  std::coroutine_handle<promise_type> handle_;
};

class RelayTarget {
 public:
  explicit RelayTarget(std::shared_ptr<WaitLink> link) : link_(std::move(link)) {}
  RelayTarget(RelayTarget&& other) noexcept : link_(std::move(other.link_)) {}
  RelayTarget& operator=(RelayTarget&&) = delete;
  ~RelayTarget();
  void Resume();

 private:
  std::shared_ptr<WaitLink> link_;
};

Relay StartRelay(RelayTarget target);

template <class A>
concept HasMemberCoAwait = requires(A&& a) {
  std::forward<A>(a).operator co_await();
};

template <class A>
decltype(auto) AwaiterOf(A&& awaitable) {
  if constexpr (HasMemberCoAwait<A>)
    return std::forward<A>(awaitable).operator co_await();
  else
    return std::forward<A>(awaitable);
}

// Every wait of a bound frame: the frame suspends only through a relay, so
// that an ended scope can destroy it there and nothing resumes it afterwards.
template <class Inner>
class BoundAwaiter {
 public:
  BoundAwaiter(Inner&& inner, BoundFrame& frame) : inner_(std::forward<Inner>(inner)), frame_(frame) {}

  // A frame whose scope ended suspends even on what is done, so that it goes there.
  bool await_ready() { return !frame_.ScopeEnded() && inner_.await_ready(); }

  bool await_suspend(std::coroutine_handle<> /*self*/) {
    bool onARunningFlow = false;
    if constexpr (requires(const Inner& inner) { inner.AwaitsARunningFlow(); }) {
      onARunningFlow = inner_.AwaitsARunningFlow();
    }
    if (frame_.ScopeEnded() && !onARunningFlow) {
      frame_.EndWithItsScope();  // `self`: this awaiter goes with it
      return true;
    }
    Relay relay = StartRelay(RelayTarget(frame_.BeginWait(onARunningFlow)));
    // A scope that ended before this wait: it waits for that flow only to go.
    if (frame_.ScopeEnded()) frame_.EndWithItsScope();
    using Result = decltype(inner_.await_suspend(relay.Handle()));
    if constexpr (std::is_void_v<Result>) {
      inner_.await_suspend(relay.Handle());
      return true;
    } else if constexpr (std::is_same_v<Result, bool>) {
      if (inner_.await_suspend(relay.Handle())) return true;
      frame_.CancelWait();
      relay.Discard();
      return false;
    } else {
      inner_.await_suspend(relay.Handle()).resume();
      return true;
    }
  }

  decltype(auto) await_resume() { return inner_.await_resume(); }

 private:
  Inner inner_;
  BoundFrame& frame_;
};

}  // namespace Detail

}  // namespace Engine
