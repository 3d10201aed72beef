#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"
#include "ui/loading/IDependencyExecutor.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Game {

// What the three executors share: the queue in add order, the completed
// classes, the run's results and its one delivery. A run ends once, by
// success, its first failure or the wiring error; after that nothing is
// started or recorded. The wiring error (no step can start and none runs) is
// delivered as a failure with a restart, so the loading screen always ends.
class DependencyExecutorBase : public IDependencyExecutor {
 public:
  static constexpr const char* WiringFailureMessage = "Failed to find a new action to execute";
  static constexpr const char* WiringErrorText =
      "Failed to find a new action to execute, likely an error with wiring of actions";

  void AddDependency(std::unique_ptr<BaseDependencyAction> step) override;
  Engine::Task<DependencyExecutionResults> Execute(ProgressCallback progressCallback) override;

  const DependencyExecutionResults& Results() const { return result_; }

 protected:
  explicit DependencyExecutorBase(Engine::Logger& log);

  // No prerequisites, or every prerequisite class completed.
  bool CanRun(const BaseDependencyAction& step) const;
  // The first queued step that can run, in add order; null when none can.
  BaseDependencyAction* FirstRunnable() const;
  void RemoveFromQueue(BaseDependencyAction& step);
  bool IsTicking() const { return started_ && !allCompleted_; }
  bool HasEnded() const { return allCompleted_; }
  bool QueueEmpty() const { return queue_.empty(); }
  const std::vector<BaseDependencyAction*>& Queue() const { return queue_; }
  void ReportProgress(BaseDependencyAction& step);

  // CompleteTime, the results' list and the completed classes.
  void RecordCompletion(BaseDependencyAction& step);
  void EndWithSuccess();
  // Records and delivers the run's first failure; later ones change nothing.
  void EndWithFailure(BaseDependencyAction* step, const std::string& message, const std::string& header,
                      const std::string& body, PanicSolution solution);
  void EndWithWiringError();
  // Seconds since the step started are strictly over its time-out.
  static bool IsOverTime(const BaseDependencyAction& step);
  void FailForTime(BaseDependencyAction& step);

  // The info line, the "Init Complete - " trace line, the count of `load_step_complete`.
  void LogAndCountCompletion(const BaseDependencyAction& step) const;
  // The error line and the "Init FAILED - " trace line.
  void LogFailure(const BaseDependencyAction& step, const std::string& message) const;
  static void CountFailure(const BaseDependencyAction& step, const std::string& message);

  // Alive while the executor is: flows that outlive a wait test it first.
  std::weak_ptr<int> Lifetime() const { return lifetime_; }
  Engine::Logger& Log() const { return log_; }

 private:
  void Deliver();

  Engine::Logger& log_;
  std::vector<std::unique_ptr<BaseDependencyAction>> steps_;
  std::vector<BaseDependencyAction*> queue_;
  std::unordered_set<StepClass> completed_;
  DependencyExecutionResults result_;
  ProgressCallback progressCallback_;
  Engine::Promise<DependencyExecutionResults> promise_;
  bool started_ = false;
  bool allCompleted_ = false;
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace Vevidu::Game
