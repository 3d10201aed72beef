// The player model's entry points for experiment variants.
#include "common/hub/GameState.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/rules/ExperimentManager.h"

namespace Vevidu::Game {

std::int32_t Player::GetExperimentVariant(const std::string& expName, std::int32_t defaultValue) const {
  if (experiments_ == nullptr) {
    Engine::Logger::Get("Vevidu.Game.Player")
        .Error("Requesting experiment variant before experiments has been setup! " + expName);
    return defaultValue;
  }
  return experiments_->GetVariant(expName, defaultValue, true);
}

void Player::InitializeExperiments() {
  auto manager = std::make_unique<ExperimentManager>();
  manager->Init(*this);
  manager->LoadInstrumentationConfiguration(GameState::RawInstrumentationConfiguration());
  SetExperiments(std::move(manager));
}

}  // namespace Vevidu::Game
