#pragma once

#include <cstdint>
#include <vector>

#include "tools/explorer/CommandListener.h"
#include "tools/explorer/ResourceChanges.h"

namespace Vevidu::Tools::Explorer {

// What the disk may hold of the player's goods, for a kill: the game saves
// between batches, as often as its cadence says, so the save on the disk is
// the record as it stood at the last clean point or after one of the
// commands since. Each of those is a candidate the boot on the kept folders
// may read back; one it reads back otherwise is a loss or a double.
class SavedGoods : public CommandListener {
 public:
  // The record holds nothing its last save does not (`LocalSimulationManager::IsDirty`): the candidates start
  // over from its goods.
  void Clean(const Game::Player& player);
  void Starts(const game::PlayerCommand&, const Game::Player&) override {}
  void Heard(const game::PlayerCommand& command, const game::PlayerCommandResult& result,
             const Game::Player& player) override;

  // The goods the disk may hold, the last clean point's first; none before the first clean point.
  const std::vector<ResourceChanges::Goods>& Candidates() const { return candidates_; }
  std::int64_t PlayerId() const { return playerId_; }

 private:
  std::int64_t playerId_ = 0;
  std::vector<ResourceChanges::Goods> candidates_;
};

}  // namespace Vevidu::Tools::Explorer
