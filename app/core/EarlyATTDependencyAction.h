#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

// Offers the early tracking-permission prompt when the planner has one; this
// platform has no tracking prompt, so the step completes at once.
class EarlyATTDependencyAction : public BaseDependencyAction {
 public:
  Engine::Task<void> Execute() override;
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_early_att".
  std::string GetDescription() override;
  std::int32_t TimeOutSeconds() const override { return WaitsForPlayerTimeOutSeconds; }
};

}  // namespace Vevidu::Game
