#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

// Runs work on the main thread: actions posted from any thread and timers
// due on the clock's real time, both at the frame's task pump. Everything else
// in the engine and the game touches game state on the main thread only.
class Dispatcher {
 public:
  using Action = std::function<void()>;
  using UncaughtHandler = std::function<void(std::exception_ptr)>;

  static Dispatcher& Main();

  // The thread that pumps tasks; the first thread to ask unless set.
  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
  void SetMainThread(std::thread::id id) { mainThread_ = id; }

  // Thread-safe; runs at the next task pump, in posting order.
  void Post(Action action);

  // Runs `action` at the first pump at which the clock's real time has reached
  // `dueRealtime`; timers with the same due time run in the order they were set.
  void RunAt(double dueRealtime, Action action);

  // Runs `action` at the task pump of the next frame (the first pump after the
  // clock's frame count has moved on).
  void RunNextFrame(Action action);
  // Runs `action` at the end of the current frame, after it has been drawn.
  void RunAtEndOfFrame(Action action);
  // The frame loop's end-of-frame step: the actions queued for it, in order,
  // including those they queue for the same frame.
  void RunEndOfFrame();

  // The task pump: due timers and next-frame actions, then posted actions,
  // repeated until nothing is left (bounded so that work which keeps posting
  // itself cannot hang a frame).
  void PumpTasks();

  // An exception that escaped a detached flow; it is raised on the main thread.
  void RaiseUncaught(std::exception_ptr fault);
  void SetUncaughtHandler(UncaughtHandler handler) { uncaughtHandler_ = std::move(handler); }

  bool HasPendingWork();

  // Drops every queued action and timer and the uncaught handler.
  void Reset();
  // How many resets have dropped the posted actions: work posted once for
  // many callers (a drain of a queue) is posted again once this moves on.
  std::uint64_t Resets() const { return resets_.load(std::memory_order_relaxed); }

 private:
  struct Timer {
    double due;
    std::uint64_t order;
    Action action;
  };
  struct FrameAction {
    int afterFrame;
    Action action;
  };
  bool RunDueTimers();
  bool RunNextFrameActions();
  bool RunPosted();

  std::thread::id mainThread_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::deque<Action> posted_;
  std::atomic<std::uint64_t> resets_ = 0;
  std::vector<Timer> timers_;
  std::uint64_t nextTimerOrder_ = 0;
  std::vector<FrameAction> nextFrame_;
  std::vector<Action> endOfFrame_;
  UncaughtHandler uncaughtHandler_;
};

inline bool IsMainThread() { return Dispatcher::Main().IsMainThread(); }
inline void Post(Dispatcher::Action action) { Dispatcher::Main().Post(std::move(action)); }

}  // namespace Engine
