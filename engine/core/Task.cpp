/*
 * Turns main-dispatcher callbacks and lists of tasks into single tasks to await, with each
 * callback settling a promise whose task was handed out earlier.
 */
#include "engine/core/Task.h"

#include "engine/core/Clock.h"

namespace Engine {

Task<void> Delay(int milliseconds) {
  Promise<void> promise;
  auto task = promise.GetTask();
  const double due = Clock::Main().RealtimeSinceStartupPrecise() + milliseconds / 1000.0;
  // The copy held by the callback keeps one completer alive after the local promise goes, so
  // waiting flows are not dropped.
  Dispatcher::Main().RunAt(due, [promise]() mutable { promise.TrySetResult(); });
  return task;
}

Task<void> WhenAll(std::vector<Task<void>> tasks) {
  std::exception_ptr firstFault;
  for (auto& task : tasks) {
    try {
      co_await task;
    } catch (...) {
      // Faults further down the list are dropped.
      if (!firstFault) firstFault = std::current_exception();
    }
  }
  if (firstFault) std::rethrow_exception(firstFault);
}

Task<void> NextFrame() {
  Promise<void> promise;
  auto task = promise.GetTask();
  Dispatcher::Main().RunNextFrame([promise]() mutable { promise.TrySetResult(); });
  return task;
}

Task<void> EndOfFrame() {
  Promise<void> promise;
  auto task = promise.GetTask();
  Dispatcher::Main().RunAtEndOfFrame([promise]() mutable { promise.TrySetResult(); });
  return task;
}

}  // namespace Engine
