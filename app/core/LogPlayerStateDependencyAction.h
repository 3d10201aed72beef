#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

class StartupContext;

// Opens the player's day and session: the daily-active count on the first
// start of a UTC day of the game clock, remote configuration re-applied,
// the league and game sessions, the bot tiles, the personal invite link and
// the deep links that waited for the start-up.
class LogPlayerStateDependencyAction : public BaseDependencyAction {
 public:
  explicit LogPlayerStateDependencyAction(StartupContext& context) : context_(context) {}

  Engine::Task<void> Execute() override;
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_log_player_state".
  std::string GetDescription() override;
  std::int32_t TimeOutSeconds() const override { return WaitsForPlayerTimeOutSeconds; }

 private:
  StartupContext& context_;
};

}  // namespace Vevidu::Game
