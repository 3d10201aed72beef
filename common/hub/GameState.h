#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/time/DateTime.h"

namespace game {
class Player;
}

namespace Vevidu::Game {

class IPlayer;
class Player;

// The active game account, as far as the player model reads it.
struct GameAccount {
  std::int64_t GameAccountId = 0;
};

// The process-wide game state: the current player, the active game account
// and the facts of the process's start. The shell's start-up fills it (the
// identify-player step makes the simulation manager's player current) and
// empties it on restart. The player itself belongs to the simulation manager;
// this only points at it.
//
// It sits below every layer that reads the current player, so besides the
// player model's `Player` it offers the two views the lower layers know: the
// player as content's `IPlayer` and its saved record, whose `id` is "my"
// player in every match. SetPlayer fills all three at once; it needs the
// player model's type, so its body is in player/rules/GameStatePlayer.cpp.
class GameState {
 public:
  // Null until a player is made current.
  static Vevidu::Game::Player* Player();
  static void SetPlayer(Vevidu::Game::Player* player);
  // The current player for code that computes its values from it; called while
  // no player is current it is a logic error naming `caller`.
  static Vevidu::Game::Player& RequirePlayer(std::string_view caller);

  // The current player as content sees it; null while none is current.
  static IPlayer* PlayerAsIPlayer();
  // The current player's saved record; null while none is current.
  static const game::Player* PlayerRecord();

  static const std::optional<Vevidu::Game::GameAccount>& GameAccount();
  static void SetGameAccount(std::optional<Vevidu::Game::GameAccount> account);

  // The UTC moment the process started; the shell stamps it once.
  static Common::DateTime ApplicationStartTime();
  static void SetApplicationStartTime(Common::DateTime time);

  // The instrumentation payload of the discovery reply (JSON text); empty
  // until discovery has answered.
  static const std::string& RawInstrumentationConfiguration();
  static void SetRawInstrumentationConfiguration(std::string payload);

  // The start-up load sequence has ended, successfully or not. False from the
  // start of the process.
  static bool LoadComplete();
  static void SetLoadComplete(bool complete);

  // The country code of the geo data the discovery service answered with
  // ("US", "fr"); absent without geo data or without a country in it.
  static const std::optional<std::string>& GeoCountryIso();
  static void SetGeoCountryIso(std::optional<std::string> countryIso);
  // The geo data's country, upper-cased, is "US"; false without one.
  static bool IsUSA();

  // Forgets the player and the account, as a restart does.
  static void Clear();

 private:
  friend class HubScope;

  // One current player, seen three ways.
  struct CurrentPlayer {
    Vevidu::Game::Player* player = nullptr;
    IPlayer* asIPlayer = nullptr;
    const game::Player* record = nullptr;
  };

  struct State {
    CurrentPlayer current;
    std::optional<Vevidu::Game::GameAccount> gameAccount;
    Common::DateTime applicationStartTime{0, Common::DateTimeKind::Utc};
    std::string rawInstrumentationConfiguration;
    bool loadComplete = false;
    std::optional<std::string> geoCountryIso;
  };

  static State state_;
};

}  // namespace Vevidu::Game
