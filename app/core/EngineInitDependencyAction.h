#pragma once

#include <string>

#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

// Checks for a network connection after bootstrap. It always completes: the
// boot goes on offline and the steps that need the network fail on their own.
class EngineInitDependencyAction : public BaseDependencyAction {
 public:
  Engine::Task<void> Execute() override;
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_init_engine".
  std::string GetDescription() override;
};

}  // namespace Vevidu::Game
