#include "common/TaskExtensions.h"

namespace Vevidu::Common {

namespace {

Engine::Task<void> Observe(Engine::Task<void> task) {
  try {
    co_await task;
  } catch (...) {
    // Raised again from the queue rather than here, so that the caller of
    // WrapErrors never sees it even when the task had already failed.
    Engine::Post([fault = std::current_exception()] { Engine::Dispatcher::Main().RaiseUncaught(fault); });
  }
}

}  // namespace

void TaskExtensions::WrapErrors(Engine::Task<void> task) { Observe(std::move(task)); }

}  // namespace Vevidu::Common
