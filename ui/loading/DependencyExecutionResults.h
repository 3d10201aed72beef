#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "common/time/TimeSpan.h"
#include "player/pipeline/PanicSolution.h"

namespace Vevidu::Game {

class BaseDependencyAction;

// The outcome of one start-up run: success, timing, the steps in the order
// they completed and, on failure, what the panic popup shows. The steps are
// owned by the run's executor.
struct DependencyExecutionResults {
  bool ExecutionSucceeded = true;
  std::int32_t TasksRequested = 0;
  Common::TimeSpan TotalTime;
  Common::DateTime StartTime;
  Common::DateTime EndTime;
  std::vector<BaseDependencyAction*> SuccessfulActions;
  // Null for a run that ended in the wiring error.
  BaseDependencyAction* FirstFailedAction = nullptr;
  std::string FailureMessage;
  std::string FailureHeader;
  std::string FailureBody;
  PanicSolution FailurePanicSolution = PanicSolution::Unknown;

  // A fraction from 0 to 1, despite its name; 0 for a run with no steps.
  float PercentageComplete() const;
};

}  // namespace Vevidu::Game
