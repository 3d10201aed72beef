#pragma once

#include <functional>
#include <utility>

#include "engine/core/Task.h"

namespace Vevidu::Common {

// Turns an operation that reports its outcome through a callback into a task.
// The operation runs at once on the calling thread; if it throws, the
// exception leaves Await and no task is made. The callback settles the task
// once: calling it again throws to its caller and the first outcome stays.
class CallbackWrapper {
 public:
  template <class T>
  static Engine::Task<T> Await(const std::function<void(std::function<void(T)>)>& function) {
    Engine::Promise<T> promise;
    function([promise](T value) mutable { promise.SetResult(std::move(value)); });
    return promise.GetTask();
  }

  template <class T1, class T2>
  static Engine::Task<std::pair<T1, T2>> Await(const std::function<void(std::function<void(T1, T2)>)>& function) {
    Engine::Promise<std::pair<T1, T2>> promise;
    function([promise](T1 first, T2 second) mutable {
      promise.SetResult(std::pair<T1, T2>(std::move(first), std::move(second)));
    });
    return promise.GetTask();
  }
};

}  // namespace Vevidu::Common
