#include "player/GameState.h"

#include <stdexcept>
#include <string>

#include "content/CurrentPlayer.h"
#include "player/Player.h"

namespace Vevidu::Game {

namespace {

Player* currentPlayer = nullptr;
std::optional<GameAccount> gameAccount;

}  // namespace

Player* GameState::Player() { return currentPlayer; }

void GameState::SetPlayer(Vevidu::Game::Player* player) {
  currentPlayer = player;
  CurrentPlayer::SetTemplates(player != nullptr ? player->Templates() : nullptr);
}

Player& GameState::RequirePlayer(std::string_view caller) {
  if (currentPlayer == nullptr) {
    throw std::logic_error(std::string(caller) + " needs a current player, and there is none");
  }
  return *currentPlayer;
}

const std::optional<GameAccount>& GameState::GameAccount() { return gameAccount; }

void GameState::SetGameAccount(std::optional<Vevidu::Game::GameAccount> account) { gameAccount = account; }

void GameState::Clear() {
  SetPlayer(nullptr);
  gameAccount.reset();
}

}  // namespace Vevidu::Game
