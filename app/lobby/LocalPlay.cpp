/*
 * Wires up one set of locally run game services and publishes it through the service locator and a
 * process-wide pointer. Construction fills the command registry, connects the flow screens and
 * then publishes. Start loads a player through the simulation and, only on success, makes it
 * current and sets up the tile rules. Destruction takes back just the slots that still point at
 * this object's own members.
 */
#include "app/lobby/LocalPlay.h"

#include <utility>

#include "app/core/GameCommands.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "features/rewards/dailybonus/DailyBonusManager.h"
#include "features/tiles/CollectionLevelManager.h"
#include "match/commands/MatchCommands.h"
#include "match/screen/GameScreenView.h"
#include "player/Player.h"
#include "player/ports/IExperimentManager.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

LocalPlay*& Current() {
  static LocalPlay* current = nullptr;
  return current;
}

}  // namespace

LocalPlay::LocalPlay(std::filesystem::path dataDirectory)
    : pellmora_(&matches_, &LocalPlay::ExperimentVariant), simulation_(registry_, std::move(dataDirectory)) {
  // simulation_ was handed registry_ while it was still empty; the commands go in here, before the
  // locator makes simulation_ reachable.
  GameCommands::Register(registry_);
  MatchCommands::Register(registry_, pellmora_, ServiceLocator::RankingChallenge());
  GameScreenView::RegisterAsOpener(flowScreens_);
  pellmora_.SetScreens(&flowScreens_);
  ServiceLocator::SetSimulationManager(&simulation_);
  ServiceLocator::SetPellmora(&pellmora_);
  ServiceLocator::SetGameMatches(&gameMatches_);
  Current() = this;
}

LocalPlay::~LocalPlay() {
  // A slot is emptied only while it still holds this object's pointer, so one that has since been
  // given to another object is left alone.
  if (Current() == this) Current() = nullptr;
  if (ServiceLocator::SimulationManager() == &simulation_) ServiceLocator::SetSimulationManager(nullptr);
  if (ServiceLocator::Pellmora() == &pellmora_) ServiceLocator::SetPellmora(nullptr);
  if (ServiceLocator::GameMatches() == &gameMatches_) ServiceLocator::SetGameMatches(nullptr);
  if (collectionLevels_ != nullptr && ServiceLocator::CollectionLevelManager() == collectionLevels_.get())
    ServiceLocator::SetCollectionLevelManager(nullptr);
}

LocalPlay* LocalPlay::Installed() { return Current(); }

Engine::Task<SimulationInitializationResult> LocalPlay::Start(std::string appVersion) {
  SimulationInitializationResult result = co_await simulation_.Init(LocalPlayerId, std::move(appVersion), nullptr);
  if (result.Successful) {
    GameState::SetPlayer(result.PlayerState);
    DailyBonusManager::Of(*result.PlayerState);
    StartCollectionLevels(*result.PlayerState);
  }
  co_return result;
}

void LocalPlay::StartCollectionLevels(Player& player) {
  // Content without the tuning template, or with one lacking the component, gets no manager, and
  // the locator's slot stays as it was.
  const game::EntityTemplate* tuning = player.GetEntityTemplateById(KnownETs::CollectionLevelTuning);
  if (tuning == nullptr || !tuning->components().has_collection_level_tuning()) return;
  collectionLevels_ = std::make_unique<CollectionLevelManager>();
  ServiceLocator::SetCollectionLevelManager(collectionLevels_.get());
  const Common::DateTime now = GameTime::Now();
  collectionLevels_->Init(player, now);
  collectionLevels_->RefreshBotTiles(player, now);
}

void LocalPlay::Stop() {
  if (simulation_.ActivePlayer() != nullptr) simulation_.Suspend();
}

// Static, so pellmora_ can hold it as a plain function pointer; it looks up the current player at
// each call and so follows a change of player.
std::int32_t LocalPlay::ExperimentVariant(const std::string& name, std::int32_t fallback, bool allowOverrides) {
  Player* player = GameState::Player();
  if (player == nullptr || !player->HasExperiments()) return fallback;
  return player->Experiments()->GetVariant(name, fallback, allowOverrides);
}

}  // namespace Vevidu::Game
