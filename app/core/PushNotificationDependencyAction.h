#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

class StartupContext;

// Asks for the push permission (a prompt left open holds the loading screen:
// no time-out), clears the badge in the background and makes the local
// notification manager.
class PushNotificationDependencyAction : public BaseDependencyAction {
 public:
  // `localizationLoaded` tells the notification manager whether it may schedule yet.
  PushNotificationDependencyAction(StartupContext& context, std::function<bool()> localizationLoaded)
      : context_(context), localizationLoaded_(std::move(localizationLoaded)) {}

  Engine::Task<void> Execute() override;
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_check_push_notifications".
  std::string GetDescription() override;
  std::int32_t TimeOutSeconds() const override { return WaitsForPlayerTimeOutSeconds; }

 private:
  StartupContext& context_;
  std::function<bool()> localizationLoaded_;
};

}  // namespace Vevidu::Game
