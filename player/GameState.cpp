/*
 * Holds the process-wide player, account and start-up values, and offers the player and game clock
 * to the records' rules through one read-only view. Setting the player also updates what content
 * reads, then publishes or withdraws the view.
 */
#include "player/GameState.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "content/CurrentPlayer.h"
#include "player/GameTime.h"
#include "player/Player.h"
#include "player/ServiceLocator.h"
#include "schema/game/player/GameStateSource.h"

namespace Vevidu::Game {

namespace {

// Borrowed from its owner, which must clear it here before destroying the player.
Player* currentPlayer = nullptr;
std::optional<GameAccount> gameAccount;
Common::DateTime applicationStartTime(0, Common::DateTimeKind::Utc);
std::string rawInstrumentationConfiguration;
bool loadComplete = false;

// The game state as the records' rules read it.
class GameStateView : public IGameState {
 public:
  // Looks the player up at each call, so a published view follows a change of player.
  const game::Player* CurrentPlayer() const override {
    return currentPlayer != nullptr ? &currentPlayer->Record() : nullptr;
  }
  Common::DateTime GameTimeNow() const override { return GameTime::Now(); }
};

const GameStateView view;

}  // namespace

Player* GameState::Player() { return currentPlayer; }

void GameState::SetPlayer(Vevidu::Game::Player* player) {
  currentPlayer = player;
  CurrentPlayer::SetPlayer(player);
  // Templates are replaced together with the player, so content does not read the old player's
  // templates.
  CurrentPlayer::SetTemplates(player != nullptr ? player->Templates() : nullptr);
  Refresh();
}

Player& GameState::RequirePlayer(std::string_view caller) {
  if (currentPlayer == nullptr) {
    throw std::logic_error(std::string(caller) + " needs a current player, and there is none");
  }
  return *currentPlayer;
}

const std::optional<GameAccount>& GameState::GameAccount() { return gameAccount; }

void GameState::SetGameAccount(std::optional<Vevidu::Game::GameAccount> account) { gameAccount = account; }

Common::DateTime GameState::ApplicationStartTime() { return applicationStartTime; }
void GameState::SetApplicationStartTime(Common::DateTime time) { applicationStartTime = time; }

const std::string& GameState::RawInstrumentationConfiguration() { return rawInstrumentationConfiguration; }
void GameState::SetRawInstrumentationConfiguration(std::string payload) {
  rawInstrumentationConfiguration = std::move(payload);
}

bool GameState::LoadComplete() { return loadComplete; }
void GameState::SetLoadComplete(bool complete) { loadComplete = complete; }

// The start time, instrumentation payload and load flag are kept.
void GameState::Clear() {
  gameAccount.reset();
  SetPlayer(nullptr);
}

void GameState::Refresh() {
  // The time manager is checked only at this moment, so installing or removing one takes effect
  // here at the next refresh.
  GameStateSource::Set(currentPlayer != nullptr || ServiceLocator::Time() != nullptr ? &view : nullptr);
}

}  // namespace Vevidu::Game
