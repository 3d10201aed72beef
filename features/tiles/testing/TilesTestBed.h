#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "features/tiles/CollectionLevelManager.h"
#include "player/testing/PlayerTestBed.h"

namespace Vevidu::Game::Testing {

// A player over the tile test content with the tile commands registered, the
// experiment variants of `Variants`, and a collection level manager over a
// fixed seed and the bots of `Bots`, installed in its slot. Use it for the
// manager, the tile grants and the commands; call StartManager after
// arranging the record, as start-up does once the player is loaded.
class TilesTestBed {
 public:
  static constexpr std::uint32_t Seed = 12345;

  TilesTestBed();

  // Makes and initialises a new manager, then runs what it enqueued.
  CollectionLevelManager& StartManager();
  CollectionLevelManager& Manager() { return *manager_; }

  Vevidu::Game::Player& Player() { return Bed.Player(); }
  game::Player& Record() { return Bed.Record(); }
  Common::DateTime Now() const { return Bed.Time.GameTime(); }
  void Pump();
  std::int32_t Amount(std::int32_t etid);
  void SetAmount(std::int32_t etid, std::int32_t amount);
  // Owns the style at that level without any charge.
  void Own(std::int32_t styleEtid, std::int32_t level);

  std::map<std::string, std::int32_t> Variants;
  std::vector<std::int64_t> Bots;
  PlayerTestBed Bed;

 private:
  std::unique_ptr<CollectionLevelManager> manager_;
};

}  // namespace Vevidu::Game::Testing
