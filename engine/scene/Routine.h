#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Task.h"

namespace Engine {

class RoutineState;

// A frame-stepped coroutine that a component owns (Component::StartRoutine).
// Unlike a task it is not awaited by anyone: it runs until its end or until it
// is stopped (StopRoutine, StopAllRoutines, its node deactivated or
// destroyed), and a stopped routine is simply never resumed again. It waits
// with the awaitables below or on a task.
class Routine {
 public:
  class promise_type {
   public:
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    template <class T>
    auto await_transform(Task<T> task);
    template <class Awaitable>
    Awaitable&& await_transform(Awaitable&& awaitable) {
      return std::forward<Awaitable>(awaitable);
    }

    std::weak_ptr<RoutineState> state;
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

 private:
  friend class Component;
  explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  std::coroutine_handle<promise_type> handle_;
};

using RoutineHandleType = std::coroutine_handle<Routine::promise_type>;

// Waits and resumes of routines, run by the frame loop: the per-frame step
// (after the task pump) and the end of the frame (after drawing).
class RoutineScheduler {
 public:
  static RoutineScheduler& Main();

  enum class Wake { NextFrame, ScaledTime, RealTime, Until, EndOfFrame };
  void Schedule(RoutineHandleType handle, Wake wake, double due = 0, std::function<bool()> until = {});

  void RunFrameStep();
  void RunEndOfFrame();
  void Reset();

 private:
  struct Entry {
    std::weak_ptr<RoutineState> state;
    Wake wake;
    double due;
    int frame;
    std::function<bool()> until;
  };
  std::vector<Entry> waiting_;
};

namespace Wait {

struct SecondsAwaiter {
  double seconds;
  bool realtime;
  bool await_ready() const { return false; }
  void await_suspend(RoutineHandleType handle) const;
  void await_resume() const {}
};
struct FrameAwaiter {
  RoutineScheduler::Wake wake;
  bool await_ready() const { return false; }
  void await_suspend(RoutineHandleType handle) const;
  void await_resume() const {}
};
struct UntilAwaiter {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(RoutineHandleType handle) const;
  void await_resume() const {}
};

// Game time, scaled by the clock's time scale.
inline SecondsAwaiter Seconds(double seconds) { return {seconds, false}; }
// Real time, whatever the time scale.
inline SecondsAwaiter RealSeconds(double seconds) { return {seconds, true}; }
// After the update pass of the next frame.
inline FrameAwaiter NextFrame() { return {RoutineScheduler::Wake::NextFrame}; }
// After this frame has been drawn.
inline FrameAwaiter EndOfFrame() { return {RoutineScheduler::Wake::EndOfFrame}; }
// At the first per-frame step where `predicate` holds (at once if it holds now).
inline UntilAwaiter Until(std::function<bool()> predicate) { return {std::move(predicate)}; }

}  // namespace Wait

// The running state of one routine; the component owns it, waits refer to it weakly.
class RoutineState : public std::enable_shared_from_this<RoutineState> {
 public:
  RoutineState(RoutineHandleType handle, std::weak_ptr<const void> owner, std::function<void(RoutineState&)> onFinish)
      : handle_(handle), owner_(std::move(owner)), onFinish_(std::move(onFinish)) {}
  ~RoutineState();

  // Runs the routine to its next wait; finishes it if it ended or was stopped meanwhile.
  void Resume();
  void Stop();
  bool IsRunning() const { return handle_ && !stopped_; }

 private:
  void Finish();

  RoutineHandleType handle_;
  std::weak_ptr<const void> owner_;
  std::function<void(RoutineState&)> onFinish_;
  bool resuming_ = false;
  bool stopped_ = false;
};

namespace RoutineDetail {
// Resumes the routine once `task` has finished, unless it was stopped meanwhile.
Task<void> RelayWhenDone(Task<void> task, std::weak_ptr<RoutineState> state);
}  // namespace RoutineDetail

template <class T>
auto Routine::promise_type::await_transform(Task<T> task) {
  struct TaskAwaiter {
    Task<T> task;
    bool await_ready() const { return task.await_ready(); }
    void await_suspend(RoutineHandleType handle) const {
      auto relay = [](Task<T> t) -> Task<void> { co_await t; };
      RoutineDetail::RelayWhenDone(relay(task), handle.promise().state);
    }
    auto await_resume() const { return task.await_resume(); }
  };
  return TaskAwaiter{std::move(task)};
}

}  // namespace Engine
