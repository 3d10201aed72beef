/*
 * Tests the stored state of bots: which tile each one has rolled, when tiles are due again, and
 * the delay set for each. A scripted random source feeds the tile rolls, so the tests fix the
 * number and order of draws as well as the outcome. Expiries are computed from one constant time,
 * which keeps the clock out of the results.
 */
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <vector>

#include "common/random/IRandom.h"
#include "schema/game/match/BotDelayState.h"
#include "schema/game/match/BotTilesState.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;

const DateTime Noon{2024, 5, 1, 12, 0, 0, DateTimeKind::Utc};

// Answers a script of draws: each entry is the value a draw below `max` should give.
class ScriptedRandom : public Vevidu::Common::IRandom {
 public:
  struct Draw {
    std::int32_t value;
    std::int32_t max;
  };
  explicit ScriptedRandom(std::vector<Draw> draws) : draws_(draws.begin(), draws.end()) {}

  // Ignores the seed, so seeding cannot change the script.
  void Init(std::uint32_t) override {}
  // Aims at the middle of the share so that rounding cannot tip a scaled draw into a neighbour: 29
  // of 100 yields about 0.295 of the range, which scales back to 29.5 and truncates to 29.
  std::uint32_t Generate() override {
    if (draws_.empty()) throw std::logic_error("more draws than scripted");
    const Draw draw = draws_.front();
    draws_.pop_front();
    // The middle of the value's share of the 32-bit range.
    return static_cast<std::uint32_t>(((static_cast<std::uint64_t>(draw.value) << 32) + (1ULL << 31)) / draw.max);
  }
  // Complements the throw in Generate: that catches extra draws, this one catches draws that were
  // never made.
  bool Done() const { return draws_.empty(); }

 private:
  std::deque<Draw> draws_;
};

game::GlobalTuningComponent BotTuning(std::int32_t usingPercent, std::initializer_list<std::int32_t> levelPercents) {
  game::GlobalTuningComponent tuning;
  tuning.set_bot_using_tile_percent(usingPercent);
  for (const std::int32_t percent : levelPercents) tuning.add_bot_tile_levels_percents(percent);
  return tuning;
}

TEST(BotTilesStateTest, TilesAreRolledAgainFromTheirExpiryOn) {
  EXPECT_TRUE(game::IsBotTilesRefreshDue(nullptr, Noon));
  game::BotTilesState state;
  *state.mutable_expiry() = game::ToTimestamp(Noon);
  // One tick before the expiry is still too early, while the expiry itself already counts as due.
  EXPECT_FALSE(game::IsBotTilesRefreshDue(&state, Noon.AddTicks(-1)));
  EXPECT_TRUE(game::IsBotTilesRefreshDue(&state, Noon));
}

TEST(BotTilesStateTest, EachBotDrawsChanceThenLevelThenTile) {
  const std::vector<std::int64_t> bots = {11, 12, 13};
  const std::vector<std::int32_t> candidates = {111719, 111725, 111719};
  // The levels are split 50, 30 and 20, so a draw of 60 falls in 50 to 79 for level 2 and 99 falls
  // in 80 to 99 for level 3. A changed draw order would pair these values with the wrong step.
  ScriptedRandom random({
      {29, 100},
      {60, 100},
      {1, 3},     // bot 11: below 30, level 2, second candidate
      {30, 100},  // bot 12: not below 30, no further draws
      {0, 100},
      {99, 100},
      {2, 3},  // bot 13: level 3, third candidate
  });
  const game::BotTiles tiles = game::RollBotTiles(bots, candidates, BotTuning(30, {50, 30, 20}), random);
  EXPECT_TRUE(random.Done());
  ASSERT_EQ(tiles.size(), 2U);
  EXPECT_EQ(tiles.at(11).tile_id(), 111725);
  EXPECT_EQ(tiles.at(11).tile_level(), 2);
  EXPECT_EQ(tiles.count(12), 0U);
  EXPECT_EQ(tiles.at(13).tile_id(), 111719);
  EXPECT_EQ(tiles.at(13).tile_level(), 3);
}

TEST(BotTilesStateTest, NoCandidateMeansNoDrawsAndNoTiles) {
  const std::vector<std::int64_t> bots = {11, 12};
  // With an empty script a single draw would throw, so even a chance of 100 percent must not be
  // rolled without candidates.
  ScriptedRandom random({});
  EXPECT_TRUE(game::RollBotTiles(bots, {}, BotTuning(100, {100}), random).empty());
}

TEST(BotTilesStateTest, SettingTilesReplacesTheMapAndMovesTheExpiry) {
  game::BotTilesState state;
  (*state.mutable_bot_tiles())[11].set_tile_id(111719);
  game::SetBotTiles(state, {}, Noon, 86400);
  EXPECT_TRUE(state.bot_tiles().empty());  // a roll where no bot got a tile
  EXPECT_EQ(game::ToDateTime(state.expiry()), Noon.AddDays(1));

  game::BotTiles rolled;
  rolled[12].set_tile_id(111725);
  rolled[12].set_tile_level(2);
  // Stored like the others, hence the size of 2 below, but a lookup reports tile id 0 as no tile.
  rolled[13].set_tile_id(0);
  game::SetBotTiles(state, rolled, Noon.AddDays(1), 3600);
  EXPECT_EQ(state.bot_tiles().size(), 2U);
  EXPECT_EQ(game::ToDateTime(state.expiry()), Noon.AddDays(1).AddHours(1));

  ASSERT_TRUE(game::TryGetBotTile(&state, 12).has_value());
  EXPECT_EQ(game::TryGetBotTile(&state, 12)->tile_level(), 2);
  EXPECT_FALSE(game::TryGetBotTile(&state, 13).has_value());  // tile id 0
  EXPECT_FALSE(game::TryGetBotTile(&state, 11).has_value());
  EXPECT_FALSE(game::TryGetBotTile(nullptr, 12).has_value());
}

TEST(BotDelayStateTest, ALaterDelayForTheSameBotOverwritesItAndEveryOneCounts) {
  game::BotDelayState state;
  game::SetBotDelay(state, 11, 30, 600, Noon);
  // Replaces both the seconds and the expiry for bot 11, giving 45 seconds until 13:01. Three
  // calls thus leave two entries but a counter of 3.
  game::SetBotDelay(state, 11, 45, 60, Noon.AddHours(1));
  game::SetBotDelay(state, 12, 5, 5, Noon);
  EXPECT_EQ(state.next_index(), 3);
  ASSERT_EQ(state.bot_delay_states().size(), 2U);
  EXPECT_EQ(state.bot_delay_states().at(11).delay_seconds(), 45);
  EXPECT_EQ(game::ToDateTime(state.bot_delay_states().at(11).delay_expiration()), Noon.AddHours(1).AddSeconds(60));
}

}  // namespace
