#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

// Checks every resource of the loaded player against its initial value.
class InitializeResourcesDependencyAction : public BaseDependencyAction {
 public:
  Engine::Task<void> Execute() override;
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_init_resources".
  std::string GetDescription() override;
};

}  // namespace Vevidu::Game
