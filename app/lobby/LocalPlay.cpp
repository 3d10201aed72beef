#include "app/lobby/LocalPlay.h"

#include <utility>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "features/achievements/AchievementCommands.h"
#include "features/ads/AdLogCommands.h"
#include "features/ads/ForcedPromptCommands.h"
#include "features/ads/WatchToEarnCommands.h"
#include "features/motd/MOTDCommands.h"
#include "features/store/StoreCommands.h"
#include "match/commands/MatchCommands.h"
#include "match/screen/GameScreenView.h"
#include "player/pipeline/PlayerCommands.h"

namespace Vevidu::Game {
namespace {

constexpr const char* kTurnBasedExperiment = "turn_based";

LocalPlay*& Current() {
  static LocalPlay* current = nullptr;
  return current;
}

}  // namespace

LocalPlay::LocalPlay(std::filesystem::path dataDirectory)
    : pellmora_(&matches_, [this](const std::string& name, std::int32_t fallback,
                                  bool) { return ExperimentVariant(name, fallback); }),
      simulation_(registry_, std::move(dataDirectory)) {
  PlayerCommands::Register(registry_);
  StoreCommands::Register(registry_);
  AchievementCommands::Register(registry_);
  AdLogCommands::Register(registry_);
  ForcedPromptCommands::Register(registry_);
  WatchToEarnCommands::Register(registry_);
  MOTDCommands::Register(registry_);
  MatchCommands::Register(registry_, pellmora_, nullptr);
  GameScreenView::RegisterAsOpener(flowScreens_);
  pellmora_.SetScreens(&flowScreens_);
  ServiceLocator::SetSimulationManager(&simulation_);
  ServiceLocator::SetPellmora(&pellmora_);
  ServiceLocator::SetGameMatches(&gameMatches_);
  Current() = this;
}

LocalPlay::~LocalPlay() {
  if (Current() == this) Current() = nullptr;
  if (ServiceLocator::SimulationManager() == &simulation_) ServiceLocator::SetSimulationManager(nullptr);
  if (ServiceLocator::Pellmora() == &pellmora_) ServiceLocator::SetPellmora(nullptr);
  if (ServiceLocator::GameMatches() == &gameMatches_) ServiceLocator::SetGameMatches(nullptr);
}

LocalPlay* LocalPlay::Installed() { return Current(); }

Engine::Task<SimulationInitializationResult> LocalPlay::Start(std::string appVersion) {
  SimulationInitializationResult result = co_await simulation_.Init(LocalPlayerId, std::move(appVersion), nullptr);
  if (result.Successful) GameState::SetPlayer(result.PlayerState);
  co_return result;
}

void LocalPlay::Stop() {
  if (simulation_.ActivePlayer() != nullptr) simulation_.Suspend();
}

std::int32_t LocalPlay::ExperimentVariant(const std::string& name, std::int32_t fallback) const {
  if (name == kTurnBasedExperiment) return turnBased_ ? 1 : 0;
  return fallback;
}

}  // namespace Vevidu::Game
