/*
 * Plays a start-up run on delays alone. Each tick, Update picks one runnable step, and BeginAction
 * moves it from the queue to the in-progress list, waits the fake delay and passes it to
 * OnCompleted, which ends the run once both lists are empty. EndFakeLoad sets the delay to zero
 * and sends the remaining steps down the same path.
 */
#include "app/startup/FakeDependencyExecutor.h"

#include <algorithm>

#include "common/TaskExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Game {

FakeDependencyExecutor::FakeDependencyExecutor()
    : DependencyExecutorBase(Engine::Logger::Get("Vevidu.Game.FakeDependencyExecutor")) {}

void FakeDependencyExecutor::Update() {
  if (!IsTicking()) return;
  auto* step = FirstRunnable();
  if (step == nullptr) {
    // With a step still in progress this is only a wait, since its completion may unlock others.
    if (actionsInProgress_.empty()) EndWithWiringError();
    return;
  }
  Common::TaskExtensions::WrapErrors(BeginAction(*step));
}

Engine::Task<void> FakeDependencyExecutor::BeginAction(BaseDependencyAction& step) {
  const auto alive = Lifetime();
  RemoveFromQueue(step);
  actionsInProgress_.push_back(&step);
  ReportProgress(step);
  step.StartTime = Common::DateTime::UtcNow();
  if (fakeMillisPerTask_ > 0) co_await Engine::Delay(fakeMillisPerTask_);
  // The executor may be gone after the delay, so no member is touched before this check.
  if (alive.expired()) co_return;
  OnCompleted(step);
}

void FakeDependencyExecutor::OnCompleted(BaseDependencyAction& step) {
  // A step that EndFakeLoad completed may still have its delay pending; when that runs out, the
  // step arrives here again and is ignored.
  if (std::find(actionsInProgress_.begin(), actionsInProgress_.end(), &step) == actionsInProgress_.end()) return;
  std::erase(actionsInProgress_, &step);
  RecordCompletion(step);
  if (QueueEmpty() && actionsInProgress_.empty() && !HasEnded()) EndWithSuccess();
}

void FakeDependencyExecutor::OnFailed(BaseDependencyAction& step, const std::string& message,
                                      const std::string& headerKey, const std::string& bodyKey,
                                      PanicSolution solution) {
  CountFailure(step, message);
  EndWithFailure(&step, message, headerKey, bodyKey, solution);
}

Engine::Task<void> FakeDependencyExecutor::EndFakeLoad(std::int32_t delayMillis) {
  const auto alive = Lifetime();
  if (delayMillis > 0) co_await Engine::Delay(delayMillis);
  if (alive.expired()) co_return;
  fakeMillisPerTask_ = 0;
  // Both loops walk copies, because completing or starting a step changes the lists themselves.
  for (auto* step : std::vector<BaseDependencyAction*>(actionsInProgress_)) step->OnComplete();
  for (auto* step : std::vector<BaseDependencyAction*>(Queue())) Common::TaskExtensions::WrapErrors(BeginAction(*step));
}

}  // namespace Vevidu::Game
