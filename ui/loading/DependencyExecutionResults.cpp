/*
 * Divides completed steps by requested ones as floats, so 3 of 4 gives 0.75.
 */
#include "ui/loading/DependencyExecutionResults.h"

namespace Vevidu::Game {

float DependencyExecutionResults::PercentageComplete() const {
  if (TasksRequested <= 0) return 0;
  return static_cast<float>(SuccessfulActions.size()) / static_cast<float>(TasksRequested);
}

}  // namespace Vevidu::Game
