// The member of GameState that makes a player current: the game state sits
// below the player model and cannot see that a `Player` is also content's
// `IPlayer` and owns its record.

#include "common/hub/GameState.h"
#include "player/Player.h"

namespace Vevidu::Game {

void GameState::SetPlayer(Vevidu::Game::Player* player) {
  state_.current = player == nullptr ? CurrentPlayer{} : CurrentPlayer{player, player, &player->Record()};
}

}  // namespace Vevidu::Game
