#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/time/DateTime.h"
#include "content/testing/TestContentPack.h"
#include "features/rewards/temple/TempleManager.h"
#include "player/testing/PlayerTestBed.h"

namespace Vevidu::Game {

// A player over a small temple pack with the temple's commands registered:
// use it for the manager, the commands and the screens. The schedule runs
// weekly windows of three days from `Start`; door n pays n × 10 coins and,
// from the second door on, n hints.
class TempleTestBed {
 public:
  static constexpr std::int64_t Start = 1767571200;  // a Monday, 00:00 UTC
  static constexpr std::int64_t Day = 86400;
  static constexpr std::int64_t Week = 7 * Day;
  static constexpr std::int32_t Hint = KnownETs::ResourceHint;

  struct Options {
    std::int64_t StartTime = Start;
    std::int64_t Duration = 3 * Day;
    std::int64_t RecurDuration = Week;
    std::int32_t Doors = TempleManager::DoorCount;
    // Pickaxe tiers: a price behind "at least this many levels completed".
    struct Tier {
      std::int32_t LevelsAbove;
      std::int32_t PerTurn;
      std::int32_t Cost;
    };
    std::vector<Tier> Tiers;
  };

  static TestContentPack Pack(const Options& options);

  TempleTestBed() : TempleTestBed(Options{}) {}
  explicit TempleTestBed(const Options& options);

  // The game clock at that many seconds after the schedule's first start.
  void At(std::int64_t secondsFromStart);
  // Runs what was enqueued without a waiting caller.
  void Drain();

  std::int32_t Pickaxes();
  std::int32_t Coins();
  void SetPickaxes(std::int32_t amount);
  void SetCoins(std::int32_t amount);
  // Installs a record of the current window as it would be mid-play.
  game::TempleState& CurrentState();

  std::unique_ptr<PlayerTestBed> Bed;
  TempleManager Temple;
};

}  // namespace Vevidu::Game
