#pragma once

#include "engine/core/Task.h"

namespace Vevidu::Common {

class TaskCompletionSourceExtensions {
 public:
  // Cancels a pending promise; false for a null one or one already settled.
  // Never throws.
  template <class T>
  static bool SafeCancelTask(Engine::Promise<T>* promise) noexcept {
    if (!promise) return false;
    try {
      return promise->TrySetCanceled();
    } catch (...) {
      return false;
    }
  }
};

}  // namespace Vevidu::Common
