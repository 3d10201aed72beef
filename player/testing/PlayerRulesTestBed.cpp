#include "player/testing/PlayerRulesTestBed.h"

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "player/Player.h"
#include "player/rules/LevelManager.h"

namespace Vevidu::Game {

PlayerRulesTestBed::PlayerRulesTestBed(const TestContentPack& pack, Common::DateTime now) : Time(now), content_(pack) {
  Environment.Platform = "android";
  Environment.AppVersion.set_major_version(1);
  Environment.AppVersion.set_minor_version(10);
  Environment.AppVersion.set_build_version(0);
  Environment::SetCurrent(&Environment);
  ServiceLocator::SetUpDefaults();
  ServiceLocator::SetTime(&Time);
  ServiceLocator::SetStats(&Stats);
  ServiceLocator::SetAnalytics(&Analytics);
  ServiceLocator::SetGlobalEntityTemplateManager(&content_.Manager());
  ServiceLocator::SetCollectionLevelManager(&CollectionLevels);
  game::Player record;
  record.set_id(PlayerId);
  record.mutable_install_date()->set_seconds(1'717'200'000);  // 2024-06-01 00:00 UTC
  record.set_global_rng_seed(918'273'645);
  record.mutable_player_history();
  player_ = NewPlayer(std::move(record));
  // Receives a plain pointer; the bed keeps ownership of the player.
  GameState::SetPlayer(player_.get());
}

PlayerRulesTestBed::~PlayerRulesTestBed() {
  // As the shell's restart does, so the default level manager builds its ladders again from the next content.
  if (LevelManager* levels = ServiceLocator::LevelManager()) levels->TearDown();
  Environment::SetCurrent(nullptr);
}

game::Player& PlayerRulesTestBed::Record() { return player_->Record(); }

// Also serves the constructor, which alone makes its player current. The player is handed pointers
// to the bed's content and environment, so the bed should outlive it.
std::unique_ptr<Player> PlayerRulesTestBed::NewPlayer(game::Player record) {
  auto player = std::make_unique<Vevidu::Game::Player>(std::move(record));
  player->Init(&content_.Manager(), Now());
  player->SetCurrentEnvironment(&Environment);
  return player;
}

std::vector<game::ModelEvent> PlayerRulesTestBed::TakeEvents() {
  // Copied out first, so the returned list does not depend on what the next call does to the
  // queue.
  std::vector<game::ModelEvent> events = player_->QueuedEvents();
  player_->OnPreCommandExecute();
  return events;
}

}  // namespace Vevidu::Game
