#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/time/DateTime.h"

namespace Vevidu::Game {

class Player;

// The active game account, as far as the player model reads it.
struct GameAccount {
  std::int64_t GameAccountId = 0;
};

// The process-wide game state, as far as the player model reads it: the
// current player and the active game account. The shell's start-up fills it
// (the identify-player step makes the simulation manager's player current)
// and empties it on restart. The player itself belongs to the simulation
// manager; this only points at it.
//
// While there is a current player or a time manager, the game state is also
// what content and the records' rules read (the current player, its templates
// and the game clock).
class GameState {
 public:
  // Null until a player is made current.
  static Vevidu::Game::Player* Player();
  static void SetPlayer(Vevidu::Game::Player* player);
  // The current player for code that computes its values from it; called while
  // no player is current it is a logic error naming `caller`.
  static Vevidu::Game::Player& RequirePlayer(std::string_view caller);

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

  // Forgets the player and the account, as a restart does.
  static void Clear();

  // Offers the game state to content and the records' rules, or withdraws it
  // when there is neither a player nor a time manager.
  static void Refresh();
};

}  // namespace Vevidu::Game
