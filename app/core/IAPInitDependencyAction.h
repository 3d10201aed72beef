#pragma once

#include <string>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

// Starts the store manager's initialisation and completes at once: a store
// that is slow or never answers does not hold up the start-up, and its
// failure is only logged.
class IAPInitDependencyAction : public BaseDependencyAction {
 public:
  Engine::Task<void> Execute() override;
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_init_iap".
  std::string GetDescription() override;
};

}  // namespace Vevidu::Game
