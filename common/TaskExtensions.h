#pragma once

#include "engine/core/Task.h"

namespace Vevidu::Common {

// The one fire-and-forget idiom: starts observing a task that nobody awaits so
// that its fault is not lost. The call returns at once; a fault (or a
// cancellation, or a null task) is raised as an uncaught exception on the main
// thread at a later task pump, never to the caller.
class TaskExtensions {
 public:
  static void WrapErrors(Engine::Task<void> task);

  template <class T>
  static void WrapErrors(const Engine::Task<T>& task) {
    WrapErrors(Discard(task));
  }

 private:
  template <class T>
  static Engine::Task<void> Discard(Engine::Task<T> task) {
    co_await task;
  }
};

}  // namespace Vevidu::Common
