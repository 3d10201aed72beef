/*
 * Checks the player's rules for timed resource discounts, the coin cost of keeping a streak, tile
 * parts that add up to a tile, and coins on letters. A fixture hands a small content pack to a
 * test bed, which supplies the player, its record, a settable clock and collectors for stats and
 * analytics. The tests act through the player, then compare return values with the record and the
 * collected reports. Expected numbers come straight from the pack, so a change to a band, bound or
 * part count there has to be carried into the tests.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "player/Player.h"
#include "player/testing/PlayerRulesTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;

constexpr std::int32_t Gems = KnownETs::PremiumCurrency;
constexpr std::int32_t Swaps = 9001;
constexpr std::int32_t Tile = 9401;
constexpr std::int32_t NotATile = 9402;

// A max of 0 leaves the band open at the top: Band(4, 0, 25, "big") is expected to hold a streak
// of 9.
game::KeepStreakCost Band(std::int32_t min, std::int32_t max, std::int32_t cost, const std::string& state) {
  game::KeepStreakCost band;
  band.set_min_streak(min);
  band.set_max_streak(max);
  band.set_coin_cost(cost);
  band.set_streak_state_switch(state);
  return band;
}

TestContentPack Pack() {
  TestContentPack pack;
  TestResources::Add(pack, Gems, 0, 100000);
  TestResources::Add(pack, Swaps, 0, 100000);
  TestResources::Add(pack, KnownETs::ResourceCollectionLevel, 0, 1000);
  auto& tuning = *pack.Add(KnownETs::GlobalTuningEtid, "e_global_tuning").mutable_components()->mutable_global_tuning();
  // Entries are tried in the order added. The vip and standard requirements exclude each other at
  // a counter of 1, so exactly one of the two entries applies to a player.
  auto& vip = *tuning.add_keep_streak_tuning();
  *vip.add_requirements() = TestResources::Check(game::CounterRequirement, game::GreaterThanOrEqualTo, 1, "vip");
  *vip.add_costs() = Band(1, 0, 5, "vip");
  auto& standard = *tuning.add_keep_streak_tuning();
  *standard.add_requirements() = TestResources::Check(game::CounterRequirement, game::LessThan, 1, "vip");
  *standard.add_costs() = Band(1, 3, 10, "small");
  *standard.add_costs() = Band(4, 0, 25, "big");
  // The daily tuning hangs on its own template and has a single closed band, so a daily streak of
  // 4 finds no cost, while a win streak of 4 or more falls into an open band.
  auto& daily = *pack.Add(KnownETs::FeatureDailyChallenge, "e_daily_challenge")
                     .mutable_components()
                     ->mutable_daily_challenge()
                     ->mutable_daily_streak_tuning();
  *daily.add_costs() = Band(1, 3, 10, "ignored");
  // Five parts complete this tile; the tile test reaches that number with grants of 2 and 3.
  pack.Add(Tile, "e_tile_fruit").mutable_components()->mutable_tile_style()->set_num_tile_parts(5);
  pack.Add(NotATile, "e_not_a_tile");
  return pack;
}

class PlayerResourceRulesTest : public ::testing::Test {
 protected:
  Player& player() { return bed.Player(); }
  game::Player& record() { return bed.Record(); }

  // Declared before the bed, so it is constructed first and is already in place while the bed is
  // built.
  Engine::TestLogSink log;
  PlayerRulesTestBed bed{Pack()};
};

// Swaps gets 50% for one hour, then 20% for two hours, which waits behind it until hour 3. The 30%
// grant of one hour goes between them: it ends at hour 2 and moves the end of the 20% one to hour
// 4. The record keeps the order of granting, so the ends are compared as 50, 20, 30.
TEST_F(PlayerResourceRulesTest, DiscountsOfOneResourceRunStrongestFirstAndPushWeakerOnesBack) {
  const DateTime t = bed.Now();
  const GrantContext context(GrantContextType::Shop);
  player().GrantResourceDiscount(Swaps, 50, t, 3600, &context);
  player().GrantResourceDiscount(Swaps, 20, t, 7200, &context);
  player().GrantResourceDiscount(Swaps, 30, t, 3600, nullptr);
  player().GrantResourceDiscount(Swaps, 90, t, 0, &context);

  std::vector<std::pair<std::int32_t, DateTime>> ends;
  for (const auto& discount : record().discounted_resources()) {
    ends.emplace_back(discount.discount_percentage(), game::ToDateTime(discount.expires_at()));
  }
  EXPECT_EQ(ends, (std::vector<std::pair<std::int32_t, DateTime>>{
                      {50, t.AddHours(1)}, {20, t.AddHours(4)}, {30, t.AddHours(2)}}))
      << "a duration of 0 grants nothing";
  struct Reading {
    double minutes;
    std::int32_t percentage;
  };
  // One reading falls inside each discount's span, and the last, at 4.5 hours, lies past the end
  // of the weakest one at hour 4.
  for (const Reading r : {Reading{30, 50}, Reading{90, 30}, Reading{150, 20}, Reading{270, 0}}) {
    bed.Time.Set(t.AddMinutes(r.minutes));
    EXPECT_EQ(player().GetResourceDiscount(Swaps), r.percentage) << r.minutes << " minutes in";
  }
  bed.Time.Set(t.AddMinutes(30));
  std::vector<std::int32_t> order;
  // The getter returns the discounts in the order they will run, which differs from the stored
  // order 50, 20, 30.
  for (const auto& discount : player().GetResourceDiscounts(Swaps)) order.push_back(discount.discount_percentage());
  EXPECT_EQ(order, (std::vector<std::int32_t>{50, 30, 20}));
  EXPECT_EQ(player().GetResourceDiscount(Gems), 0);

  int counted = 0;
  for (const auto& count : bed.Stats.Counts) {
    // Of the four grants, the 30% one has no context and the 90% one has no duration, which leaves
    // two to count.
    if (count.Action != StatsAction::discount_granted) continue;
    ++counted;
    EXPECT_EQ(std::get<std::string>(count.Properties.at(StatsProp::source)), "Shop");
    EXPECT_EQ(std::get<std::string>(count.Properties.at(StatsProp::entity_template_name)), "e_resource_9001");
  }
  EXPECT_EQ(counted, 2) << "counted only with a context";
}

TEST_F(PlayerResourceRulesTest, LapsedDiscountsOfAnyResourceGoWhenTheNextIsGranted) {
  const DateTime t = bed.Now();
  player().GrantResourceDiscount(Gems, 10, t, 60, nullptr);
  // The Gems discount lasts 60 seconds, so it has lapsed by now, but it stays in the record until
  // a later grant removes it, even one for another resource.
  bed.Time.Set(t.AddMinutes(2));
  player().GrantResourceDiscount(Swaps, 10, t.AddMinutes(2), 60, nullptr);
  ASSERT_EQ(record().discounted_resources_size(), 1);
  EXPECT_EQ(record().discounted_resources(0).entity_template_id(), Swaps);
}

TEST_F(PlayerResourceRulesTest, KeepStreakCostsComeFromTheFirstBandHoldingTheStreak) {
  struct Case {
    std::int32_t streak;
    std::int32_t cost;
    std::string state;
  };
  for (const Case& c : {Case{2, 10, "small"}, Case{9, 25, "big"}, Case{0, 0, ""}}) {
    // Starts with a text that no case expects, so a call that leaves the out parameter untouched
    // fails the comparison.
    std::string state = "stale";
    EXPECT_EQ(player().GetKeepWinStreakCoinCost(c.streak, state), c.cost) << c.streak;
    EXPECT_EQ(state, c.state) << c.streak;
  }
  // With the counter at 1 the vip entry passes its check and the standard one fails, so streak 9
  // now costs 5 instead of 25.
  player().SetCounter("vip", 1);
  std::string state;
  EXPECT_EQ(player().GetKeepWinStreakCoinCost(9, state), 5) << "the first entry whose requirements pass";
  EXPECT_EQ(state, "vip");

  EXPECT_EQ(player().GetKeepDailyStreakCoinCost(2), 10);
  EXPECT_EQ(player().GetKeepDailyStreakCoinCost(4), 0);
}

// The third argument is the rise in collection level, paid once when the tile is completed. Parts
// go 2, 5, 6 against a need of 5: the second grant creates the tile at level 1 and adds 3 levels,
// and the third only raises the part count.
TEST_F(PlayerResourceRulesTest, EnoughTilePartsMakeATileOwnedOnceAndRaiseTheCollectionLevel) {
  const GrantContext context(GrantContextType::LootTable);
  player().GrantTilePart(Tile, 2, 3, bed.Now(), context);
  EXPECT_FALSE(record().cosmetics_state().tile_states().contains(Tile));
  player().GrantTilePart(Tile, 3, 3, bed.Now(), context);
  EXPECT_EQ(record().cosmetics_state().tile_states().at(Tile).level(), 1);
  EXPECT_EQ(record().wallet().at(KnownETs::ResourceCollectionLevel), 3);
  EXPECT_EQ(bed.Analytics.Changes.back().Context, GrantContextType::UnlockTile);
  player().GrantTilePart(Tile, 1, 3, bed.Now(), context);
  EXPECT_EQ(record().cosmetics_state().tile_parts_by_tile_etid().at(Tile), 6);
  EXPECT_EQ(record().wallet().at(KnownETs::ResourceCollectionLevel), 3) << "further parts only count";

  std::vector<std::int64_t> owned;
  for (const auto& count : bed.Stats.Counts) {
    if (count.Action != StatsAction::econ_resource_earned) continue;
    // The flag marks the grant that completed the tile, not the state of owning it, hence 0, 1, 0.
    owned.push_back(std::get<std::int32_t>(count.Properties.at(StatsProp::tile_owned)));
    EXPECT_EQ(std::get<std::string>(count.Properties.at(StatsProp::source)), "LootTable");
    EXPECT_EQ(std::get<std::string>(count.Properties.at(StatsProp::entity_template_name)), "e_tile_fruit");
  }
  EXPECT_EQ(owned, (std::vector<std::int64_t>{0, 1, 0}));

  // Five parts would complete a real tile, so the template's missing tile style is what stops this
  // grant.
  player().GrantTilePart(NotATile, 5, 3, bed.Now(), context);
  EXPECT_FALSE(record().cosmetics_state().tile_parts_by_tile_etid().contains(NotATile));
  EXPECT_FALSE(log.Matching("9402 was not a tile style").empty());
}

TEST_F(PlayerResourceRulesTest, OnlyADefaultCoinOnALetterPays) {
  game::CoinLetter coin;
  coin.set_coin_type(game::CoinLetterType_Default);
  player().RedeemCoin(coin, bed.Now());
  EXPECT_EQ(record().wallet().at(Gems), 1);
  coin.set_coin_type(game::CoinLetterType_Red);
  // Caught by hand because the message is compared as well as the type; without ADD_FAILURE a call
  // that does not throw would pass unnoticed.
  try {
    player().RedeemCoin(coin, bed.Now());
    ADD_FAILURE() << "a red coin cannot be redeemed";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Unimplemented letter type Red");
  }
  // The failed redemption must leave the one gem of the default coin as it was.
  EXPECT_EQ(record().wallet().at(Gems), 1);
}

}  // namespace
}  // namespace Vevidu::Game
