#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

class StartupContext;

// Brings up ad mediation and the main banner; ad platform settings that
// cannot be had end the start-up with "Ad Mediation Init Failed" (the baked
// settings always parse), and the banner is still made.
class AdvertisingInitDependencyAction : public BaseDependencyAction {
 public:
  explicit AdvertisingInitDependencyAction(StartupContext& context) : context_(context) {}

  Engine::Task<void> Execute() override;
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_init_advertising".
  std::string GetDescription() override;

 private:
  StartupContext& context_;
};

}  // namespace Vevidu::Game
