/*
 * Drives routines: each awaiter hands its coroutine to the scheduler, which files the wait under a
 * wake kind and resumes it from RunFrameStep or RunEndOfFrame. The scheduler holds routines only
 * weakly; RoutineState owns the coroutine frame and destroys it once, on finish, stop or its own
 * destruction.
 */
#include "engine/scene/Routine.h"

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"

namespace Engine {

void Routine::promise_type::unhandled_exception() { Dispatcher::Main().RaiseUncaught(std::current_exception()); }

RoutineScheduler& RoutineScheduler::Main() {
  static RoutineScheduler scheduler;
  return scheduler;
}

void RoutineScheduler::Schedule(RoutineHandleType handle, Wake wake, double due, std::function<bool()> until) {
  waiting_.push_back({handle.promise().state, wake, due, Clock::Main().FrameCount(), std::move(until)});
}

void RoutineScheduler::RunFrameStep() {
  const auto& clock = Clock::Main();
  const int frame = clock.FrameCount();
  std::vector<std::shared_ptr<RoutineState>> wake;
  std::vector<Entry> keep;
  // A predicate may schedule new waits during the loop, so the list is moved out first and
  // whatever arrives in `waiting_` is merged back below.
  auto entries = std::move(waiting_);
  waiting_.clear();
  for (auto& entry : entries) {
    auto state = entry.state.lock();
    if (!state || !state->IsRunning()) continue;
    bool due = false;
    switch (entry.wake) {
      // A wait made in frame 10 is not due in a step of frame 10, only from 11 on.
      case Wake::NextFrame: due = entry.frame < frame; break;
      case Wake::ScaledTime: due = clock.Time() >= entry.due - 1e-9; break;
      case Wake::RealTime: due = clock.UnscaledTime() >= entry.due - 1e-9; break;
      case Wake::Until: due = entry.until(); break;
      case Wake::EndOfFrame: due = false; break;
    }
    if (due) {
      wake.push_back(std::move(state));
    } else {
      keep.push_back(std::move(entry));
    }
  }
  // Waits added while resuming (already in waiting_) come after the ones kept.
  keep.insert(keep.end(), std::make_move_iterator(waiting_.begin()), std::make_move_iterator(waiting_.end()));
  waiting_ = std::move(keep);
  // Resuming comes last, when `waiting_` is whole again, because a resumed routine adds its next
  // wait to it.
  for (auto& state : wake) state->Resume();
}

void RoutineScheduler::RunEndOfFrame() {
  std::vector<std::shared_ptr<RoutineState>> wake;
  std::vector<Entry> keep;
  auto entries = std::move(waiting_);
  waiting_.clear();
  for (auto& entry : entries) {
    if (entry.wake != Wake::EndOfFrame) {
      keep.push_back(std::move(entry));
    } else if (auto state = entry.state.lock()) {
      wake.push_back(std::move(state));
    }
  }
  waiting_ = std::move(keep);
  // A routine that waits for the end of frame again here lands in `waiting_` and runs at the next
  // call, not in this loop.
  for (auto& state : wake) state->Resume();
}

void RoutineScheduler::Reset() { waiting_.clear(); }

namespace Wait {

void SecondsAwaiter::await_suspend(RoutineHandleType handle) const {
  const auto& clock = Clock::Main();
  if (realtime) {
    RoutineScheduler::Main().Schedule(handle, RoutineScheduler::Wake::RealTime, clock.UnscaledTime() + seconds);
  } else {
    RoutineScheduler::Main().Schedule(handle, RoutineScheduler::Wake::ScaledTime, clock.Time() + seconds);
  }
}

void FrameAwaiter::await_suspend(RoutineHandleType handle) const { RoutineScheduler::Main().Schedule(handle, wake); }

void UntilAwaiter::await_suspend(RoutineHandleType handle) const {
  RoutineScheduler::Main().Schedule(handle, RoutineScheduler::Wake::Until, 0, predicate);
}

}  // namespace Wait

RoutineState::~RoutineState() {
  if (handle_) handle_.destroy();
}

void RoutineState::Resume() {
  if (!handle_ || stopped_ || resuming_) return;
  auto keep = shared_from_this();
  resuming_ = true;
  handle_.resume();
  resuming_ = false;
  // Stop called from inside the routine only sets the flag, as a running coroutine must not be
  // destroyed; the frame is freed here once it has suspended.
  if (stopped_ || handle_.done()) Finish();
}

void RoutineState::Stop() {
  if (stopped_) return;
  stopped_ = true;
  if (!resuming_) Finish();
}

void RoutineState::Finish() {
  stopped_ = true;
  if (handle_) {
    auto handle = std::exchange(handle_, nullptr);
    handle.destroy();
  }
  if (!owner_.expired() && onFinish_) {
    auto onFinish = std::move(onFinish_);
    onFinish(*this);
  }
}

namespace RoutineDetail {

Task<void> RelayWhenDone(Task<void> task, std::weak_ptr<RoutineState> state) {
  try {
    co_await task;
  } catch (...) {
    // The routine reads the outcome from its own copy of the task.
  }
  // A failed task gets here too, so the routine is not left waiting; a routine freed meanwhile is
  // skipped.
  if (auto alive = state.lock()) alive->Resume();
}

}  // namespace RoutineDetail

}  // namespace Engine
