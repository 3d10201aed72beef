#include "engine/core/Dispatcher.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Logger.h"

namespace Engine {

namespace {
// Rounds of the pump per frame before the rest waits for the next frame.
constexpr int kMaxPumpRounds = 1000;

Logger& Log() { return Logger::Get("Engine.Dispatcher"); }
}  // namespace

Dispatcher& Dispatcher::Main() {
  static Dispatcher dispatcher;
  // At exit, before its queues go: what a dropped action posts as it goes
  // would otherwise land in a queue being destroyed.
  static const struct DropAtExit {
    ~DropAtExit() { dispatcher.Reset(); }
  } dropAtExit;
  return dispatcher;
}

void Dispatcher::Post(Action action) {
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(action));
}

void Dispatcher::RunAt(double dueRealtime, Action action) {
  timers_.push_back({dueRealtime, nextTimerOrder_++, std::move(action)});
}

void Dispatcher::RunNextFrame(Action action) { nextFrame_.push_back({Clock::Main().FrameCount(), std::move(action)}); }

void Dispatcher::RunAtEndOfFrame(Action action) { endOfFrame_.push_back(std::move(action)); }

void Dispatcher::RunEndOfFrame() {
  for (int round = 0; round < kMaxPumpRounds && !endOfFrame_.empty(); ++round) {
    auto batch = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& action : batch) action();
  }
}

void Dispatcher::PumpTasks() {
  for (int round = 0; round < kMaxPumpRounds; ++round) {
    const bool ranTimers = RunDueTimers();
    const bool ranFrame = RunNextFrameActions();
    const bool ranPosted = RunPosted();
    if (!ranTimers && !ranFrame && !ranPosted) return;
  }
}

bool Dispatcher::RunNextFrameActions() {
  const int frame = Clock::Main().FrameCount();
  std::vector<Action> due;
  std::erase_if(nextFrame_, [&](FrameAction& entry) {
    if (entry.afterFrame >= frame) return false;
    due.push_back(std::move(entry.action));
    return true;
  });
  for (auto& action : due) action();
  return !due.empty();
}

bool Dispatcher::RunDueTimers() {
  const double now = Clock::Main().RealtimeSinceStartupPrecise();
  std::vector<Timer> due;
  auto firstLater =
      std::stable_partition(timers_.begin(), timers_.end(), [now](const Timer& t) { return t.due <= now; });
  due.assign(std::make_move_iterator(timers_.begin()), std::make_move_iterator(firstLater));
  timers_.erase(timers_.begin(), firstLater);
  std::sort(due.begin(), due.end(),
            [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (auto& timer : due) timer.action();
  return !due.empty();
}

bool Dispatcher::RunPosted() {
  std::deque<Action> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(posted_);
  }
  for (auto& action : batch) action();
  return !batch.empty();
}

void Dispatcher::RaiseUncaught(std::exception_ptr fault) {
  if (uncaughtHandler_) {
    uncaughtHandler_(fault);
    return;
  }
  try {
    std::rethrow_exception(fault);
  } catch (const std::exception& e) {
    Log().Error(std::string("Uncaught exception ") + e.what());
  } catch (...) {
    Log().Error("Uncaught exception of an unknown type");
  }
}

bool Dispatcher::HasPendingWork() {
  std::lock_guard lock(mutex_);
  return !posted_.empty() || !timers_.empty() || !nextFrame_.empty() || !endOfFrame_.empty();
}

void Dispatcher::Reset() {
  resets_.fetch_add(1, std::memory_order_relaxed);
  uncaughtHandler_ = nullptr;
  const auto queued = [this] {
    std::lock_guard lock(mutex_);
    return !posted_.empty() || !timers_.empty() || !nextFrame_.empty() || !endOfFrame_.empty();
  };
  // Dropping an action or a timer may destroy flows that waited on it, and a
  // flow that goes may post word of it: that is dropped in the next round.
  for (int round = 0; round < kMaxPumpRounds && queued(); ++round) {
    std::deque<Action> posted;
    std::vector<Timer> timers;
    auto nextFrame = std::move(nextFrame_);
    auto endOfFrame = std::move(endOfFrame_);
    nextFrame_.clear();
    endOfFrame_.clear();
    {
      std::lock_guard lock(mutex_);
      posted.swap(posted_);
    }
    timers.swap(timers_);
    // They go here, outside the lock.
  }
}

}  // namespace Engine
