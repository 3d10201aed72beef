#pragma once

#include <atomic>
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/FlowScope.h"

namespace Engine {

// The fault a cancelled task rethrows where it is awaited.
class TaskCanceledException : public std::runtime_error {
 public:
  TaskCanceledException() : std::runtime_error("A task was canceled.") {}
};

// Raised to whoever tries to complete a promise a second time.
class InvalidOperationException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

template <class T>
class Task;
template <class T>
class Promise;

// The last parameter of a flow that holds an owner (by reference or pointer,
// in any place) yet must finish whatever becomes of it: such a flow is never
// bound, even to an owner it takes first. Give it a default, `Engine::RunsUnbound = {}`,
// so that callers pass nothing, and say beside it why the flow runs on. Without
// it, a flow taking an owner first is bound to it, and one holding an owner
// elsewhere does not compile.
struct RunsUnbound {};

// Takes the value of a finished task when the last handle of it goes, instead
// of its being destroyed, so that its maker can reuse the value's memory. It
// hears the value on the thread that dropped that handle, and must not throw.
template <class T>
class ValueRecycler {
 public:
  virtual ~ValueRecycler() = default;
  virtual void Recycle(T&& value) = 0;
};

namespace Detail {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

// Shared by a task's handles, its promises and its coroutine frame.
// `completers` counts what can still settle the task (promise handles, or the
// running coroutine); when it drops to zero while pending, nobody ever will, so
// the frames waiting on it are destroyed without being resumed.
class TaskStateBase {
 public:
  virtual ~TaskStateBase() { DestroyWaiters(); }

  TaskStatus Status() const { return status_; }
  bool IsDone() const { return status_ != TaskStatus::Pending; }
  std::exception_ptr Fault() const { return fault_; }
  // A coroutine's own task, rather than a promise's.
  bool OfACoroutine() const { return ofACoroutine_; }
  void MarkOfACoroutine() { ofACoroutine_ = true; }

  void AddWaiter(std::coroutine_handle<> waiter) { waiters_.push_back(waiter); }

  void AddCompleter() { ++completers_; }
  void RemoveCompleter() {
    if (--completers_ == 0 && !claimed_) DestroyWaiters();
  }

  // Claims the right to settle; only the first claim succeeds, from any thread.
  bool TryClaim() { return !claimed_.exchange(true); }

  void Fail(std::exception_ptr fault) {
    Settle([this, fault = std::move(fault)]() mutable {
      fault_ = std::move(fault);
      status_ = TaskStatus::Faulted;
    });
  }
  void Cancel() {
    Settle([this] {
      fault_ = std::make_exception_ptr(TaskCanceledException());
      status_ = TaskStatus::Canceled;
    });
  }

  std::weak_ptr<TaskStateBase> keepAlive_;

 protected:
  void SetSucceeded() { status_ = TaskStatus::Succeeded; }

  // Applies the outcome and resumes the waiters inline, in the order they
  // began to wait. Off the main thread both move to the task pump, so the
  // state is only ever read and written on the main thread.
  template <class Apply>
  void Settle(Apply apply) {
    if (IsMainThread()) {
      apply();
      ResumeWaiters();
      return;
    }
    Post([keep = keepAlive_.lock(), apply = std::move(apply)]() mutable {
      apply();
      keep->ResumeWaiters();
    });
  }

  void ResumeWaiters() {
    auto waiters = std::move(waiters_);
    waiters_.clear();
    for (auto waiter : waiters) waiter.resume();
  }

 private:
  void DestroyWaiters() {
    auto waiters = std::move(waiters_);
    waiters_.clear();
    for (auto waiter : waiters) waiter.destroy();
  }

  TaskStatus status_ = TaskStatus::Pending;
  bool ofACoroutine_ = false;
  std::atomic<bool> claimed_ = false;
  int completers_ = 0;
  std::exception_ptr fault_;
  std::vector<std::coroutine_handle<>> waiters_;
};

template <class T>
class TaskState : public TaskStateBase {
 public:
  ~TaskState() override {
    if (recycler_ && value_) recycler_->Recycle(std::move(*value_));
  }
  void SetRecycler(std::shared_ptr<ValueRecycler<T>> recycler) { recycler_ = std::move(recycler); }

  // Takes anything a T is made from, so that the value is made once, in place.
  template <class U>
  void Succeed(U&& value) {
    // On the main thread the value goes straight in: each move of a message costs.
    if (IsMainThread()) {
      value_.emplace(std::forward<U>(value));
      SetSucceeded();
      ResumeWaiters();
      return;
    }
    Settle([this, value = T(std::forward<U>(value))]() mutable {
      value_.emplace(std::move(value));
      SetSucceeded();
    });
  }
  const T& Value() const { return *value_; }
  T& MutableValue() { return *value_; }

 private:
  std::optional<T> value_;
  std::shared_ptr<ValueRecycler<T>> recycler_;
};

template <>
class TaskState<void> : public TaskStateBase {
 public:
  void Succeed() {
    Settle([this] { SetSucceeded(); });
  }
};

template <class T>
std::shared_ptr<TaskState<T>> MakeState() {
  auto state = std::make_shared<TaskState<T>>();
  state->keepAlive_ = state;
  return state;
}

// An object a flow can pin: a scene object offers the shared handle that keeps
// its memory valid (see Engine::Object::PinForFlow).
template <class T>
concept FlowPinnable = requires(const T& t) {
  { t.PinForFlow() } -> std::convertible_to<std::shared_ptr<const void>>;
};

template <class T>
class PromiseBase {
 public:
  PromiseBase() : state_(MakeState<T>()) {
    state_->AddCompleter();
    state_->MarkOfACoroutine();
  }
  // A member coroutine of a scene object (or a coroutine whose first parameter
  // is one) pins that object for as long as its frame lives, so a flow that
  // goes on after the object was destroyed still touches valid memory.
  template <class Self, class... Args>
  requires FlowPinnable<std::remove_cvref_t<Self>>
  explicit PromiseBase(Self& self, Args&... /*args*/) : PromiseBase() { pin_ = self.PinForFlow(); }
  ~PromiseBase() { state_->RemoveCompleter(); }
  PromiseBase(const PromiseBase&) = delete;
  PromiseBase& operator=(const PromiseBase&) = delete;

  Task<T> get_return_object() { return Task<T>(state_); }
  std::suspend_never initial_suspend() noexcept { return {}; }
  std::suspend_never final_suspend() noexcept { return {}; }
  void unhandled_exception() {
    if (state_->TryClaim()) state_->Fail(std::current_exception());
  }

 protected:
  std::shared_ptr<TaskState<T>> state_;

 private:
  std::shared_ptr<const void> pin_;
};

template <class T>
class CoroutinePromise : public PromiseBase<T> {
 public:
  using PromiseBase<T>::PromiseBase;
  template <class U>
  void return_value(U&& value) {
    if (this->state_->TryClaim()) this->state_->Succeed(std::forward<U>(value));
  }
};

template <>
class CoroutinePromise<void> : public PromiseBase<void> {
 public:
  using PromiseBase<void>::PromiseBase;
  void return_void() {
    if (state_->TryClaim()) state_->Succeed();
  }
};

template <class Owner>
FlowScope& ScopeOf(Owner& owner) {
  return const_cast<std::remove_const_t<Owner>&>(owner).Flows();
}

// The promise of a coroutine bound to its owner's FlowScope: every wait goes
// through a relay that the scope's end cuts.
template <class T>
class BoundCoroutinePromise : public CoroutinePromise<T> {
 public:
  template <class Self, class... Args>
  requires FlowPinnable<std::remove_cvref_t<Self>>
  explicit BoundCoroutinePromise(Self& self, Args&... args)
      : CoroutinePromise<T>(self, args...), scope_(&ScopeOf(self)) {}
  template <class Self, class... Args>
  requires(!FlowPinnable<std::remove_cvref_t<Self>>) explicit BoundCoroutinePromise(Self& self, Args&... /*args*/)
      : scope_(&ScopeOf(self)) {}

  BoundCoroutinePromise(const BoundCoroutinePromise&) = delete;
  BoundCoroutinePromise& operator=(const BoundCoroutinePromise&) = delete;
  ~BoundCoroutinePromise() {
    if (frame_.EndedWithItsScope()) SettleWithNothing();
  }

  Task<T> get_return_object() {
    frame_.Bind(*scope_, std::coroutine_handle<BoundCoroutinePromise>::from_promise(*this));
    return CoroutinePromise<T>::get_return_object();
  }

  template <class A>
  auto await_transform(A&& awaitable) {
    using Inner = decltype(AwaiterOf(std::forward<A>(awaitable)));
    return BoundAwaiter<Inner>(AwaiterOf(std::forward<A>(awaitable)), frame_);
  }

 private:
  // Settled at the next pump, so that the awaiters never run inside the
  // owner's teardown; until then it counts as one that can still settle the
  // task, and a pump that never comes (a reset dispatcher) drops them as before.
  void SettleWithNothing() {
    if constexpr (std::is_void_v<T> || std::is_default_constructible_v<T>) {
      if (this->state_->IsDone()) return;
      auto pending = std::make_shared<PendingSettlement>(this->state_);
      Post([pending] { pending->Settle(); });
    }
  }

  class PendingSettlement {
   public:
    explicit PendingSettlement(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {
      state_->AddCompleter();
    }
    PendingSettlement(const PendingSettlement&) = delete;
    PendingSettlement& operator=(const PendingSettlement&) = delete;
    ~PendingSettlement() { state_->RemoveCompleter(); }
    void Settle() {
      if (!state_->TryClaim()) return;
      if constexpr (std::is_void_v<T>)
        state_->Succeed();
      else
        state_->Succeed(T{});
    }

   private:
    std::shared_ptr<TaskState<T>> state_;
  };

  FlowScope* scope_;
  BoundFrame frame_;
};

}  // namespace Detail

// A coroutine task in the manner of the game's awaitable tasks: it starts at
// once, awaiting a finished task continues at once, and a fault or a
// cancellation is rethrown at the `co_await`. Copies share one outcome; any
// number of flows may await it. A default-constructed task is "null".
template <class T = void>
class Task {
 public:
  using promise_type = Detail::CoroutinePromise<T>;

  Task() = default;
  explicit Task(std::shared_ptr<Detail::TaskState<T>> state) : state_(std::move(state)) {}

  template <class U = T>
  requires(!std::is_void_v<T>) static Task FromResult(U&& value) {
    Promise<T> promise;
    promise.SetResult(std::forward<U>(value));
    return promise.GetTask();
  }
  static Task FromException(std::exception_ptr fault) {
    Promise<T> promise;
    promise.SetException(std::move(fault));
    return promise.GetTask();
  }
  static Task FromCanceled() {
    Promise<T> promise;
    promise.TrySetCanceled();
    return promise.GetTask();
  }

  bool IsNull() const { return !state_; }
  bool IsCompleted() const { return state_ && state_->IsDone(); }
  bool IsCompletedSuccessfully() const { return state_ && state_->Status() == Detail::TaskStatus::Succeeded; }
  bool IsFaulted() const { return state_ && state_->Status() == Detail::TaskStatus::Faulted; }
  bool IsCanceled() const { return state_ && state_->Status() == Detail::TaskStatus::Canceled; }
  std::exception_ptr Exception() const { return state_ && IsFaulted() ? state_->Fault() : nullptr; }

  // The outcome of a finished task: its value, or its fault rethrown.
  decltype(auto) Result() const {
    RequireDone();
    if (state_->Fault()) std::rethrow_exception(state_->Fault());
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(state_->Value());
  }

  // The same of a task that is not read again: as at its `co_await`, the
  // value is taken over when no other handle shares it, and copied otherwise.
  auto TakeResult() && {
    RequireDone();
    return Resume(state_, true);
  }

  // The value of a finished task for its one handle, to work on and take over
  // in place rather than moved out first (its fault rethrown); null while
  // another handle shares it, which may still read it.
  T* SoleResult() requires(!std::is_void_v<T>) {
    RequireDone();
    if (state_->Fault()) std::rethrow_exception(state_->Fault());
    return state_.use_count() == 1 ? &state_->MutableValue() : nullptr;
  }

  bool await_ready() const { return !state_ || state_->IsDone(); }
  void await_suspend(std::coroutine_handle<> waiter) const {
    FlowSuspensions::Note();
    state_->AddWaiter(waiter);
  }
  auto await_resume() const { return Resume(state_, false); }

  // What `co_await` uses: awaiting a task that is not read again (a
  // temporary, or one moved from) takes its value over when no other handle
  // shares it, instead of copying it.
  class Awaiter {
   public:
    Awaiter(std::shared_ptr<Detail::TaskState<T>> state, bool last) : state_(std::move(state)), last_(last) {}
    bool await_ready() const { return !state_ || state_->IsDone(); }
    void await_suspend(std::coroutine_handle<> waiter) const {
      FlowSuspensions::Note();
      state_->AddWaiter(waiter);
    }
    auto await_resume() const { return Resume(state_, last_); }
    // Another flow still running, which may hold references into the awaiting frame.
    bool AwaitsARunningFlow() const { return state_ && !state_->IsDone() && state_->OfACoroutine(); }

   private:
    std::shared_ptr<Detail::TaskState<T>> state_;
    bool last_;
  };
  Awaiter operator co_await() const& { return Awaiter(state_, false); }
  Awaiter operator co_await() && { return Awaiter(std::move(state_), true); }

 private:
  static auto Resume(const std::shared_ptr<Detail::TaskState<T>>& state, bool last) {
    if (!state) throw std::invalid_argument("Awaited a null task.");
    if (state->Fault()) std::rethrow_exception(state->Fault());
    if constexpr (!std::is_void_v<T>) {
      if (last && state.use_count() == 1) return T(std::move(state->MutableValue()));
      return T(state->Value());
    }
  }

  void RequireDone() const {
    if (!IsCompleted()) throw InvalidOperationException("The task has not finished.");
  }
  std::shared_ptr<Detail::TaskState<T>> state_;
};

// The completion source of a task. Completing it on the main thread resumes
// the task's awaiters inline; from another thread they resume at the task
// pump. The first outcome wins; `Set...` of a second one throws, `TrySet...`
// returns false. When the last promise of a pending task goes away, the flows
// waiting on it are dropped without resuming.
template <class T = void>
class Promise {
 public:
  Promise() : state_(Detail::MakeState<T>()) { state_->AddCompleter(); }
  Promise(const Promise& other) : state_(other.state_) { state_->AddCompleter(); }
  Promise& operator=(const Promise& other) {
    if (this != &other) {
      other.state_->AddCompleter();
      state_->RemoveCompleter();
      state_ = other.state_;
    }
    return *this;
  }
  ~Promise() { state_->RemoveCompleter(); }

  Task<T> GetTask() const { return Task<T>(state_); }
  bool IsPending() const { return !state_->IsDone(); }

  // Hands the task's value to `recycler` when its last handle goes.
  void SetValueRecycler(std::shared_ptr<ValueRecycler<T>> recycler) requires(!std::is_void_v<T>) {
    state_->SetRecycler(std::move(recycler));
  }

  template <class U = T>
  requires(!std::is_void_v<T>) bool TrySetResult(U&& value) {
    if (!state_->TryClaim()) return false;
    state_->Succeed(std::forward<U>(value));
    return true;
  }
  bool TrySetResult() requires std::is_void_v<T> {
    if (!state_->TryClaim()) return false;
    state_->Succeed();
    return true;
  }
  bool TrySetException(std::exception_ptr fault) {
    if (!state_->TryClaim()) return false;
    state_->Fail(std::move(fault));
    return true;
  }
  bool TrySetCanceled() {
    if (!state_->TryClaim()) return false;
    state_->Cancel();
    return true;
  }

  template <class U = T>
  requires(!std::is_void_v<T>) void SetResult(U&& value) {
    if (!state_->TryClaim()) ThrowAlreadyCompleted();
    state_->Succeed(std::forward<U>(value));
  }
  void SetResult() requires std::is_void_v<T> {
    if (!TrySetResult()) ThrowAlreadyCompleted();
  }
  void SetException(std::exception_ptr fault) {
    if (!TrySetException(std::move(fault))) ThrowAlreadyCompleted();
  }

 private:
  [[noreturn]] static void ThrowAlreadyCompleted() {
    throw InvalidOperationException(
        "An attempt was made to transition a task to a final state when it had already completed.");
  }
  std::shared_ptr<Detail::TaskState<T>> state_;
};

inline Task<void> CompletedTask() {
  Promise<void> promise;
  promise.SetResult();
  return promise.GetTask();
}

// Resumes at the task pump of the first frame at which `milliseconds` of real
// time have passed.
Task<void> Delay(int milliseconds);

// Finishes when every task has finished; faults with the first fault in order.
Task<void> WhenAll(std::vector<Task<void>> tasks);

// Resumes at the task pump of the next frame.
Task<void> NextFrame();
// Resumes at the end of the current frame, after it has been drawn.
Task<void> EndOfFrame();

namespace Detail {

template <class Param>
concept OwnerByReferenceOrPointer =
    (std::is_reference_v<Param> || std::is_pointer_v<std::remove_cvref_t<Param>>)&&FlowOwner<
        std::remove_cvref_t<std::remove_pointer_t<std::remove_cvref_t<Param>>>>;

template <class... Params>
inline constexpr bool SaysItRunsUnbound = (std::is_same_v<std::remove_cvref_t<Params>, RunsUnbound> || ...);

// Of a flow that is not bound to an owner it takes first.
template <class... Params>
inline constexpr bool HoldsAnOwnerUnbound = !SaysItRunsUnbound<Params...> && (OwnerByReferenceOrPointer<Params> || ...);

// Chooses the promise of a coroutine from its parameters (for a member, the
// object itself comes first): bound to an owner taken first by reference,
// unless it says it runs unbound; any other flow may hold no owner at all.
template <class T, class... Params>
struct FlowPromiseOf {
  static_assert(!HoldsAnOwnerUnbound<Params...>,
                "This flow holds an owner (a class with Flows()) by reference or pointer without being bound to it: "
                "take the owner first, by reference, to bind the flow to it; or take an id and look the owner up "
                "after each wait; or end the parameters with Engine::RunsUnbound and say why it must finish "
                "whatever becomes of the owner.");
  using type = CoroutinePromise<T>;
};

template <class T, class First, class... Rest>
requires(std::is_reference_v<First>&& FlowOwner<std::remove_cvref_t<First>> &&
         !SaysItRunsUnbound<Rest...>) struct FlowPromiseOf<T, First, Rest...> {
  using type = BoundCoroutinePromise<T>;
};

}  // namespace Detail

}  // namespace Engine

// A coroutine task whose first parameter (for a member, the object itself) is
// a FlowOwner taken by reference is bound to that owner's flows; see RunsUnbound.
template <class T, class... Params>
struct std::coroutine_traits<Engine::Task<T>, Params...> {
  using promise_type = typename Engine::Detail::FlowPromiseOf<T, Params...>::type;
};
