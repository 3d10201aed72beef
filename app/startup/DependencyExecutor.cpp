/*
 * Moves a start-up graph forward one step at a time. A tick either starts the next runnable step
 * or checks the running one against its time-out, and steps report back through OnCompleted and
 * OnFailed, possibly while they are still being started.
 */
#include "app/startup/DependencyExecutor.h"

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "features/analytics/BugSnagManager.h"

namespace Vevidu::Game {

DependencyExecutor::DependencyExecutor()
    : DependencyExecutorBase(Engine::Logger::Get("Vevidu.Game.DependencyExecutor")) {}

void DependencyExecutor::Update() {
  if (!IsTicking()) return;
  if (actionInProgress_ == nullptr) {
    StartNext();
  } else if (IsOverTime(*actionInProgress_)) {
    FailForTime(*actionInProgress_);
  }
}

void DependencyExecutor::StartNext() {
  auto* step = FirstRunnable();
  if (step == nullptr) {
    EndWithWiringError();
    return;
  }
  RemoveFromQueue(*step);
  // Set before Execute: a step may complete inside it, and OnCompleted must then find the pointer
  // to clear.
  actionInProgress_ = step;
  if (auto* crash = ServiceLocator::BugSnag()) crash->LogBreadCrumb(step->QualifiedClassName());
  ReportProgress(*step);
  step->StartTime = Common::DateTime::UtcNow();
  Common::TaskExtensions::WrapErrors(step->Execute());
}

void DependencyExecutor::OnCompleted(BaseDependencyAction& step) {
  if (actionInProgress_ == &step) actionInProgress_ = nullptr;
  RecordCompletion(step);
  LogAndCountCompletion(step);
  // EndWithSuccess has no check of its own, so HasEnded keeps a late completion from turning a
  // failed run into a success.
  if (QueueEmpty() && !HasEnded()) EndWithSuccess();
}

void DependencyExecutor::OnFailed(BaseDependencyAction& step, const std::string& message, const std::string& headerKey,
                                  const std::string& bodyKey, PanicSolution solution) {
  LogFailure(step, message);
  CountFailure(step, message);
  EndWithFailure(&step, message, headerKey, bodyKey, solution);
}

}  // namespace Vevidu::Game
