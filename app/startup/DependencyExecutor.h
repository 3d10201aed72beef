#pragma once

#include <string>

#include "app/startup/DependencyExecutorBase.h"

namespace Vevidu::Game {

// A serial executor: one step at a time, the next starting in the tick after
// the running one completed. An error thrown by a step's work is only
// reported (through WrapErrors) and the step ends by its time-out. The boot
// uses the parallel executor; this one is the alternative.
class DependencyExecutor : public DependencyExecutorBase {
 public:
  DependencyExecutor();

  void OnCompleted(BaseDependencyAction& step) override;
  void OnFailed(BaseDependencyAction& step, const std::string& message, const std::string& headerKey,
                const std::string& bodyKey, PanicSolution solution) override;
  void Update() override;

  const BaseDependencyAction* ActionInProgress() const { return actionInProgress_; }

 private:
  void StartNext();

  BaseDependencyAction* actionInProgress_ = nullptr;
};

}  // namespace Vevidu::Game
