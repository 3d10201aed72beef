#pragma once

#include <string>
#include <vector>

#include "app/startup/DependencyExecutorBase.h"

namespace Vevidu::Game {

// The boot's executor. Each tick either fails the first running step that is
// strictly over its time-out, or starts the first queued step whose
// prerequisites have completed: at most one start per tick, while the
// started steps run side by side. Main thread only.
class ParallelDependencyExecutor : public DependencyExecutorBase {
 public:
  ParallelDependencyExecutor();

  void OnCompleted(BaseDependencyAction& step) override;
  void OnFailed(BaseDependencyAction& step, const std::string& message, const std::string& headerKey,
                const std::string& bodyKey, PanicSolution solution) override;
  void Update() override;

  // Started steps that have not completed, in start order; a failed one stays.
  const std::vector<BaseDependencyAction*>& ActionsInProgress() const { return actionsInProgress_; }

 private:
  // Runs the step's work; an error it throws fails the step.
  Engine::Task<void> BeginAction(BaseDependencyAction& step);
  bool FailFirstOverTime();

  std::vector<BaseDependencyAction*> actionsInProgress_;
};

}  // namespace Vevidu::Game
