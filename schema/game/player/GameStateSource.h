#pragma once

#include "common/time/DateTime.h"
#include "game/player/player.pb.h"

namespace Vevidu::Game {

// What the records' own rules read of the process-wide game state
// (`GameState`): the current player record, whose `id` is "my" player in every
// match, and the game clock (`GameTime`). The shell's game state implements it
// and installs itself once a player is loaded, answering the clock from its
// time manager.
class IGameState {
 public:
  virtual ~IGameState() = default;
  // Null while no player is loaded.
  virtual const game::Player* CurrentPlayer() const = 0;
  // A UTC instant.
  virtual Common::DateTime GameTimeNow() const = 0;
};

// Where the records find the game state. Until one is installed there is no
// current player and the device clock answers.
class GameStateSource {
 public:
  static const IGameState& Current();
  static void Set(const IGameState* gameState);

  // Installs a game state for a scope and restores the previous one after, for tests.
  class Scope {
   public:
    explicit Scope(const IGameState& gameState);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    const IGameState* previous_;
  };
};

}  // namespace Vevidu::Game
