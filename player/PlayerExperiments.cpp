// The player model's entry points for experiment variants.
#include "engine/core/Logger.h"
#include "player/ExperimentManager.h"
#include "player/GameState.h"
#include "player/Player.h"

namespace Vevidu::Game {

ExperimentManager* Player::Experiments() const {
  if (experimentManager_ == nullptr) {
    Engine::Logger::Get("Vevidu.Game.Player").Error("Requesting experiment manager before experiments has been setup!");
  }
  return experimentManager_.get();
}

std::int32_t Player::GetExperimentVariant(const std::string& expName, std::int32_t defaultValue) const {
  if (experimentManager_ == nullptr) {
    Engine::Logger::Get("Vevidu.Game.Player")
        .Error("Requesting experiment variant before experiments has been setup! " + expName);
    return defaultValue;
  }
  return experimentManager_->GetVariant(expName, defaultValue, true);
}

void Player::InitializeExperiments() {
  experimentManager_ = std::make_unique<ExperimentManager>();
  experimentManager_->Init(*this);
  experimentManager_->LoadInstrumentationConfiguration(GameState::RawInstrumentationConfiguration());
}

}  // namespace Vevidu::Game
