#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/testing/TestContentPack.h"
#include "features/rewards/pickprize/PickPrizeManager.h"
#include "player/testing/PlayerTestBed.h"

namespace Vevidu::Game {

// A player over a small pick-a-prize pack with its commands registered. The
// default ladder: stage 0 can be lost (20-60 %), stage 1 has a tile chance,
// stage 2 is a jackpot that cannot be lost, stage 3 a jackpot with a tile.
// Every loot pays hints or coins; retries cost (1, 50), (3, 100) coins and a
// play again (1, 5), (3, 10) event tickets.
class PickPrizeTestBed {
 public:
  static constexpr std::int64_t Start = 1767571200;
  static constexpr std::int32_t Cooldown = 8 * 3600;
  static constexpr std::int32_t Hint = KnownETs::ResourceHint;
  static constexpr std::int32_t Coins = KnownETs::Coins;
  static constexpr std::int32_t Tickets = KnownETs::ResourceEventTicket;

  struct Prize {
    std::int32_t Resource;  // or the tile style of a tile-part grant
    std::int32_t Amount;
    bool Shown = false;
    game::GrantType Type = game::ResourceGrant;
  };
  struct Stage {
    std::int32_t Cards = 4;
    bool Jackpot = false;
    std::int32_t MinLose = 0;
    std::int32_t MaxLose = 0;
    std::int32_t TileChance = 0;
    std::vector<Prize> Loot;
  };
  struct Options {
    std::vector<Stage> Stages;
    std::vector<std::int32_t> Tiles;
  };
  static Options Default();
  static TestContentPack Pack(const Options& options);

  PickPrizeTestBed() : PickPrizeTestBed(Default()) {}
  explicit PickPrizeTestBed(const Options& options);

  // The game clock at that many seconds after `Start`.
  void At(std::int64_t seconds);
  std::int64_t Now() const;

  std::int32_t Balance(std::int32_t resource);
  void SetBalance(std::int32_t resource, std::int32_t amount);
  void Own(std::int32_t tileStyle);
  // The next uniform loot roll among `count` outcomes lands on `index`.
  void LandLootOn(std::int32_t index, std::int32_t count);
  // The stored record; the default one when none is stored.
  const game::PickPrizeState& Stored();
  game::PlayerCommandResult Run(const game::PlayerCommand& command);

  std::unique_ptr<PlayerTestBed> Bed;
  PickPrizeManager Manager;
};

}  // namespace Vevidu::Game
