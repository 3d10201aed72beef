#pragma once

#include "schema/game/player/GameStateSource.h"

namespace Vevidu::Game {

// A game state that tests fill by hand: a player record they own and a clock
// they set. Installed for its lifetime.
class FakeGameState : public IGameState {
 public:
  explicit FakeGameState(Common::DateTime now = Common::DateTime(2024, 5, 1, 12, 0, 0, Common::DateTimeKind::Utc))
      : now_(now), scope_(*this) {}

  const game::Player* CurrentPlayer() const override { return hasPlayer_ ? &player_ : nullptr; }
  Common::DateTime GameTimeNow() const override { return now_; }

  game::Player& Player() { return player_; }
  void SetHasPlayer(bool hasPlayer) { hasPlayer_ = hasPlayer; }
  void SetNow(Common::DateTime now) { now_ = now; }

 private:
  game::Player player_;
  bool hasPlayer_ = true;
  Common::DateTime now_;
  GameStateSource::Scope scope_;
};

}  // namespace Vevidu::Game
