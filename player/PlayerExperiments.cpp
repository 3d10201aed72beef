// The player model's entry points for experiment variants.
#include "common/hub/GameState.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/ports/IExperimentManager.h"
#include "player/rules/ExperimentManager.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.Player"); }

}  // namespace

// Asking too early is logged and answered with null, so callers have to check the pointer. The
// player keeps ownership.
IExperimentManager* Player::Experiments() {
  if (experiments_ == nullptr) Log().Error("Requesting experiment manager before experiments has been setup!");
  return experiments_.get();
}

// Replaces and destroys any earlier manager, which ends the life of pointers handed out by
// Experiments().
void Player::SetExperiments(std::unique_ptr<IExperimentManager> experiments) { experiments_ = std::move(experiments); }

std::int32_t Player::GetExperimentVariant(const std::string& expName, std::int32_t defaultValue) const {
  if (experiments_ == nullptr) {
    Log().Error("Requesting experiment variant before experiments has been setup! " + expName);
    return defaultValue;
  }
  return experiments_->GetVariant(expName, defaultValue, true);
}

// The manager is initialised and configured while still local. Until the last step, Experiments()
// keeps answering with whatever was set before.
void Player::InitializeExperiments() {
  auto manager = std::make_unique<ExperimentManager>();
  manager->Init(*this);
  manager->LoadInstrumentationConfiguration(GameState::RawInstrumentationConfiguration());
  SetExperiments(std::move(manager));
}

}  // namespace Vevidu::Game
