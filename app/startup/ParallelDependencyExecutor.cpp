/*
 * Runs the real start-up steps side by side, driven by Update once per tick. A started step moves
 * from the queue to the in-progress list and leaves it when it reports its end through
 * OnCompleted; the run succeeds when both lists are empty. Time-outs, thrown errors and failures a
 * step reports itself lead to a failed end of the run.
 */
#include "app/startup/ParallelDependencyExecutor.h"

#include <algorithm>
#include <exception>

#include "app/startup/StepErrorText.h"
#include "common/TaskExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Game {

ParallelDependencyExecutor::ParallelDependencyExecutor()
    : DependencyExecutorBase(Engine::Logger::Get("Vevidu.Game.ParallelDependencyExecutor")) {}

void ParallelDependencyExecutor::Update() {
  if (!IsTicking()) return;
  if (FailFirstOverTime()) return;
  auto* step = FirstRunnable();
  if (step == nullptr) {
    // Nothing can run and nothing is in progress, so no later completion could unlock the queued
    // steps.
    if (actionsInProgress_.empty()) EndWithWiringError();
    return;
  }
  // The lists and the start time are settled before the work begins: a step that ended inside
  // Execute would otherwise be added after its completion and keep the run from finishing.
  RemoveFromQueue(*step);
  actionsInProgress_.push_back(step);
  ReportProgress(*step);
  step->StartTime = Common::DateTime::UtcNow();
  // Last: the step may report its end from inside Execute, within this tick.
  Common::TaskExtensions::WrapErrors(BeginAction(*step));
}

bool ParallelDependencyExecutor::FailFirstOverTime() {
  // The list is in start order, so of several late steps the one started first is failed.
  const auto late = std::find_if(actionsInProgress_.begin(), actionsInProgress_.end(),
                                 [](const BaseDependencyAction* step) { return IsOverTime(*step); });
  if (late == actionsInProgress_.end()) return false;
  FailForTime(**late);
  return true;
}

Engine::Task<void> ParallelDependencyExecutor::BeginAction(BaseDependencyAction& step) {
  const auto alive = Lifetime();
  std::exception_ptr fault;
  try {
    co_await step.Execute();
  } catch (...) {
    fault = std::current_exception();
  }
  // A normal return does not complete the step; that takes its own report to OnCompleted. After a
  // throw, an expired executor must not be used, not even for its log.
  if (fault == nullptr || alive.expired()) co_return;
  const auto error = DescribeStepError(fault);
  Log().Error("Dependency action " + step.ShortClassName() + " threw an exception " + error.FullText);
  step.OnFailed(step.ShortClassName() + " Failed", error.Message, error.Message, PanicSolution::Restart);
}

void ParallelDependencyExecutor::OnCompleted(BaseDependencyAction& step) {
  std::erase(actionsInProgress_, &step);
  RecordCompletion(step);
  LogAndCountCompletion(step);
  // HasEnded keeps a step that completes after a failure from ending the run a second time, as a
  // success.
  if (QueueEmpty() && actionsInProgress_.empty() && !HasEnded()) EndWithSuccess();
}

void ParallelDependencyExecutor::OnFailed(BaseDependencyAction& step, const std::string& message,
                                          const std::string& headerKey, const std::string& bodyKey,
                                          PanicSolution solution) {
  LogFailure(step, message);
  CountFailure(step, message);
  EndWithFailure(&step, message, headerKey, bodyKey, solution);
}

}  // namespace Vevidu::Game
