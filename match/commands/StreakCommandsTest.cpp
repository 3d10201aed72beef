/*
 * Checks the two commands that write streaks, which work on separate data. Keeping a streak
 * charges a price and moves the win streak inside the player statistics, while setting one
 * overwrites a plain counter on the record. The refusal cases check that the balance and the
 * statistics are as they were before the command.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "match/commands/KeepStreakCommand.h"
#include "match/commands/SetStreakCommand.h"
#include "match/testing/MatchTestBed.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

TestContentPack PackWithGems() {
  TestContentPack pack = Testing::MatchTestBed::BasicPack();
  Testing::AddPremiumCurrency(pack);
  return pack;
}

// A refused command stops its pipeline, so each case gets a bed of its own.
class StreakBed {
 public:
  // Asking for the mutable statistics creates them, so every bed starts with statistics present,
  // even when both streaks are 0.
  StreakBed(std::int32_t gems, std::int32_t current, std::int32_t previous) {
    (*bed.Record().mutable_wallet())[KnownETs::Coins] = gems;
    game::PlayerStatistics& stats = *bed.Record().mutable_player_stats();
    stats.set_current_win_streak(current);
    stats.set_prev_win_streak(previous);
  }
  // The amounts called gems here are Coins: the constructor fills that wallet entry and this reads
  // it back, so the two must change together.
  std::int32_t Gems() { return bed.ActivePlayer().GetCoins(bed.Clock.GameTime()); }

  Testing::MatchTestBed bed{PackWithGems()};
};

TEST(StreakCommandsTest, KeepingAStreakChargesItsPriceOrNothingAndRefusesBeforeItsFirstWrite) {
  struct Case {
    const char* name;
    std::int32_t gems;
    std::int32_t cost;
    // An empty optional means success is expected; otherwise it holds the exact refusal text, with
    // balance and price filled in.
    std::optional<std::string> error;
    std::int32_t gemsAfter;
  };
  const Case cases[] = {
      {"bought", 500, 300, std::nullopt, 200},
      {"exactly the price", 300, 300, std::nullopt, 0},
      {"a video paid: gems untouched", 7, 0, std::nullopt, 7},
      {"short", 100, 300, "Not enough currency, has: 100 needs: 300", 100},
      {"one gem short", 299, 300, "Not enough currency, has: 299 needs: 300", 299},
  };
  for (const Case& c : cases) {
    StreakBed world(c.gems, 0, 5);
    const game::PlayerCommandResult result = world.bed.Run(KeepStreakCommand::Create(5, c.cost));
    EXPECT_EQ(result.successful(), !c.error.has_value()) << c.name;
    EXPECT_EQ(result.error_message(), c.error.value_or("")) << c.name;
    EXPECT_EQ(world.Gems(), c.gemsAfter) << c.name;
    const game::PlayerStatistics& stats = world.bed.Record().player_stats();
    // Success turns current 0 and previous 5 into 5 and 0. A refusal must leave both as they
    // started.
    EXPECT_EQ(stats.current_win_streak(), c.error ? 0 : 5) << c.name;
    EXPECT_EQ(stats.prev_win_streak(), c.error ? 5 : 0) << c.name << ": the offer does not come back";
  }
}

TEST(StreakCommandsTest, KeepingAStreakWithoutMatchStatisticsIsRefusedWhateverTheCost) {
  // The cost of 0 shows that missing statistics are refused even when there is nothing to pay.
  for (const std::int32_t cost : {0, 300}) {
    StreakBed world(1000, 0, 0);
    // Undoes what the bed's constructor created, as this test needs a record without statistics.
    world.bed.Record().clear_player_stats();
    const game::PlayerCommandResult result = world.bed.Run(KeepStreakCommand::Create(4, cost));
    EXPECT_FALSE(result.successful()) << cost;
    EXPECT_EQ(result.error_message(), "no streak data") << cost;
    EXPECT_EQ(world.Gems(), 1000) << cost;
    // A refused command must not create empty statistics on its way out.
    EXPECT_FALSE(world.bed.Record().has_player_stats()) << cost;
  }
}

TEST(StreakCommandsTest, SettingAStreakOverwritesOnlyTheCounterItNames) {
  Testing::MatchTestBed bed;
  // Starting values 9 and 2 differ from each other and from the new values 3 and 0, so a write to
  // the wrong counter would show.
  bed.Record().set_streak_count(9);
  bed.Record().set_lose_streak_count(2);
  EXPECT_TRUE(bed.Run(SetStreakCommand::Create(false, 3)).successful());
  EXPECT_EQ(bed.Record().streak_count(), 3);
  EXPECT_EQ(bed.Record().lose_streak_count(), 2);
  EXPECT_TRUE(bed.Run(SetStreakCommand::Create(true, 0)).successful());
  EXPECT_EQ(bed.Record().streak_count(), 3);
  EXPECT_EQ(bed.Record().lose_streak_count(), 0);
}

}  // namespace
}  // namespace Vevidu::Game
