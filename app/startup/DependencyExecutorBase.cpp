/*
 * Keeps the state of one run for the executors built on it. Steps are added first, Execute opens
 * the run and hands out a task, and the derived class then picks steps from the queue on its
 * ticks. Completions feed the set that CanRun consults, and every ending passes through Deliver,
 * which completes the task.
 */
#include "app/startup/DependencyExecutorBase.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "player/ports/IStats.h"
#include "services/trace/Trace.h"

namespace Vevidu::Game {

namespace {

// Divides as doubles, so parts of a millisecond are kept.
double MillisecondsBetween(Common::DateTime from, Common::DateTime to) {
  return static_cast<double>((to - from).Ticks()) / static_cast<double>(Common::TimeSpan::TicksPerMillisecond);
}

}  // namespace

DependencyExecutorBase::DependencyExecutorBase(Engine::Logger& log) : log_(log) {}

void DependencyExecutorBase::AddDependency(std::unique_ptr<BaseDependencyAction> step) {
  step->Executor = this;
  // The queue only borrows the step, so the pointer is taken before ownership moves to steps_.
  // Leaving the queue does not destroy a step, and the pointers in the results stay valid as long
  // as the executor.
  queue_.push_back(step.get());
  steps_.push_back(std::move(step));
}

Engine::Task<DependencyExecutionResults> DependencyExecutorBase::Execute(ProgressCallback progressCallback) {
  progressCallback_ = std::move(progressCallback);
  result_ = DependencyExecutionResults{};
  result_.StartTime = Common::DateTime::UtcNow();
  // Counted once, here, so the graph should be complete before the run starts.
  result_.TasksRequested = static_cast<std::int32_t>(queue_.size());
  started_ = true;
  return promise_.GetTask();
}

bool DependencyExecutorBase::CanRun(const BaseDependencyAction& step) const {
  const auto dependencies = step.GetDependencies();
  // all_of is true for an empty list, so a step without prerequisites can run at once.
  return std::all_of(dependencies.begin(), dependencies.end(),
                     [this](const StepClass& needed) { return completed_.contains(needed); });
}

BaseDependencyAction* DependencyExecutorBase::FirstRunnable() const {
  const auto found = std::find_if(queue_.begin(), queue_.end(), [this](auto* step) { return CanRun(*step); });
  return found == queue_.end() ? nullptr : *found;
}

void DependencyExecutorBase::RemoveFromQueue(BaseDependencyAction& step) { std::erase(queue_, &step); }

void DependencyExecutorBase::ReportProgress(BaseDependencyAction& step) {
  // Called as a step starts, so the results do not count that step yet.
  if (progressCallback_) progressCallback_(step, result_);
}

void DependencyExecutorBase::RecordCompletion(BaseDependencyAction& step) {
  step.CompleteTime = Common::DateTime::UtcNow();
  // Does not ask whether the run has ended: a late completion is still added.
  result_.SuccessfulActions.push_back(&step);
  completed_.insert(step.Class());
}

void DependencyExecutorBase::EndWithSuccess() {
  allCompleted_ = true;
  result_.ExecutionSucceeded = true;
  Deliver();
}

void DependencyExecutorBase::EndWithFailure(BaseDependencyAction* step, const std::string& message,
                                            const std::string& header, const std::string& body,
                                            PanicSolution solution) {
  // Also covers a run that succeeded: a failure reported afterwards by background work must not
  // overwrite its results.
  if (allCompleted_) return;
  allCompleted_ = true;
  result_.ExecutionSucceeded = false;
  result_.FirstFailedAction = step;
  result_.FailureMessage = message;
  result_.FailurePanicSolution = solution;
  result_.FailureHeader = header;
  result_.FailureBody = body;
  Deliver();
}

void DependencyExecutorBase::EndWithWiringError() {
  log_.Error(WiringErrorText);
  // No single step is to blame, so the failed action is null and readers of the results must allow
  // for that.
  EndWithFailure(nullptr, WiringFailureMessage, BaseDependencyAction::DefaultErrorHeaderKey,
                 BaseDependencyAction::DefaultErrorBodyKey, PanicSolution::Restart);
}

bool DependencyExecutorBase::IsOverTime(const BaseDependencyAction& step) {
  const auto elapsed = static_cast<double>((Common::DateTime::UtcNow() - step.StartTime).Ticks()) /
                       static_cast<double>(Common::TimeSpan::TicksPerSecond);
  // At a time-out of 30, exactly 30 s still passes and 30.02 s does not.
  return elapsed > static_cast<double>(step.TimeOutSeconds());
}

void DependencyExecutorBase::FailForTime(BaseDependencyAction& step) {
  // Goes through the virtual OnFailed, so each executor handles a time-out like any failure a step
  // reports itself.
  OnFailed(step, step.GetDescription() + " timed out", BaseDependencyAction::DefaultErrorHeaderKey,
           BaseDependencyAction::DefaultErrorBodyKey, PanicSolution::Restart);
}

void DependencyExecutorBase::LogAndCountCompletion(const BaseDependencyAction& step) const {
  // Needs CompleteTime, so RecordCompletion must come first; the percentage then includes this
  // step too.
  const double milliseconds = MillisecondsBetween(step.StartTime, step.CompleteTime);
  log_.Info(fmt::format("{} completed after {} ms {}", step.QualifiedClassName(), milliseconds,
                        result_.PercentageComplete()));
  Services::Trace::Trace::Log(fmt::format("Init Complete - {} Took {} ms ", step.QualifiedClassName(), milliseconds));
  if (auto* stats = ServiceLocator::Stats()) {
    stats->Count(StatsAction::load_step_complete, {{StatsProp::action, step.QualifiedClassName()}});
  }
}

void DependencyExecutorBase::LogFailure(const BaseDependencyAction& step, const std::string& message) const {
  log_.Error(step.QualifiedClassName() + " Failed " + message);
  Services::Trace::Trace::Log("Init FAILED - " + step.QualifiedClassName() + " - " + message);
}

void DependencyExecutorBase::CountFailure(const BaseDependencyAction& step, const std::string& message) {
  if (auto* stats = ServiceLocator::Stats()) {
    stats->Count(StatsAction::load_step_failed,
                 {{StatsProp::action, step.QualifiedClassName()}, {StatsProp::message, message}});
  }
}

void DependencyExecutorBase::Deliver() {
  // The times are filled in before the promise is completed, since whoever waits reads them from
  // the delivered results.
  result_.EndTime = Common::DateTime::UtcNow();
  result_.TotalTime = result_.EndTime - result_.StartTime;
  promise_.TrySetResult(result_);
}

}  // namespace Vevidu::Game
