#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

class StartupContext;

// Awaits the consent manager's initialisation (the consent flow, form
// included). A refusal, an error or an SDK that never answers only turns ads
// off for the run; a fault ends the start-up with "Compliance Init Failed".
class ComplianceInitDependencyAction : public BaseDependencyAction {
 public:
  explicit ComplianceInitDependencyAction(StartupContext& context) : context_(context) {}

  Engine::Task<void> Execute() override;
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_init_compliance".
  std::string GetDescription() override;
  std::int32_t TimeOutSeconds() const override { return WaitsForPlayerTimeOutSeconds; }

 private:
  StartupContext& context_;
};

}  // namespace Vevidu::Game
