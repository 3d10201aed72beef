#include "common/hub/GameState.h"

#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>

// SetPlayer is in player/rules/GameStatePlayer.cpp.

namespace Vevidu::Game {

GameState::State GameState::state_;

Player* GameState::Player() { return state_.current.player; }

Player& GameState::RequirePlayer(std::string_view caller) {
  if (state_.current.player == nullptr) {
    throw std::logic_error(std::string(caller) + " needs a current player, and there is none");
  }
  return *state_.current.player;
}

IPlayer* GameState::PlayerAsIPlayer() { return state_.current.asIPlayer; }

const game::Player* GameState::PlayerRecord() { return state_.current.record; }

const std::optional<GameAccount>& GameState::GameAccount() { return state_.gameAccount; }

void GameState::SetGameAccount(std::optional<Vevidu::Game::GameAccount> account) { state_.gameAccount = account; }

Common::DateTime GameState::ApplicationStartTime() { return state_.applicationStartTime; }
void GameState::SetApplicationStartTime(Common::DateTime time) { state_.applicationStartTime = time; }

const std::string& GameState::RawInstrumentationConfiguration() { return state_.rawInstrumentationConfiguration; }
void GameState::SetRawInstrumentationConfiguration(std::string payload) {
  state_.rawInstrumentationConfiguration = std::move(payload);
}

bool GameState::LoadComplete() { return state_.loadComplete; }
void GameState::SetLoadComplete(bool complete) { state_.loadComplete = complete; }

const std::optional<std::string>& GameState::GeoCountryIso() { return state_.geoCountryIso; }
void GameState::SetGeoCountryIso(std::optional<std::string> countryIso) {
  state_.geoCountryIso = std::move(countryIso);
}

bool GameState::IsUSA() {
  const auto& iso = state_.geoCountryIso;
  if (!iso || iso->size() != 2) return false;
  return std::toupper(static_cast<unsigned char>((*iso)[0])) == 'U' &&
         std::toupper(static_cast<unsigned char>((*iso)[1])) == 'S';
}

void GameState::Clear() {
  state_.gameAccount.reset();
  state_.current = CurrentPlayer{};
}

}  // namespace Vevidu::Game
