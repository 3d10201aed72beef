#include "tools/explorer/SavedGoods.h"

#include "game/player/player.pb.h"
#include "player/Player.h"

namespace Vevidu::Tools::Explorer {

void SavedGoods::Clean(const Game::Player& player) {
  playerId_ = player.Record().id();
  candidates_ = {ResourceChanges::Read(player.Record())};
}

void SavedGoods::Heard(const game::PlayerCommand&, const game::PlayerCommandResult&, const Game::Player& player) {
  // Another player's commands (an account switched) are no candidate of this one's save.
  if (candidates_.empty() || player.Record().id() != playerId_) return;
  candidates_.push_back(ResourceChanges::Read(player.Record()));
}

}  // namespace Vevidu::Tools::Explorer
