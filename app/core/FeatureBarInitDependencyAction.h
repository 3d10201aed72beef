#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

// Builds the one feature bar of this boot under the scene's feature-bar
// canvas, with the leaderboards button opening the leaderboard dialog. It
// waits for the player and the social managers, which its buttons read when
// they first render; the bar starts hidden and the lobby shows it.
class FeatureBarInitDependencyAction : public BaseDependencyAction {
 public:
  Engine::Task<void> Execute() override;
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_init_feature_bar".
  std::string GetDescription() override;
  std::int32_t TimeOutSeconds() const override { return WaitsForPlayerTimeOutSeconds; }
};

}  // namespace Vevidu::Game
