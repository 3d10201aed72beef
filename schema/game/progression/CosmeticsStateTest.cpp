/*
 * Covers two areas: the cosmetics functions, called on records built in place, and the turn
 * progress chests, driven through a fixture with a player and two chest goals. Many tests run as a
 * sequence on one record, so each step starts from what the previous one left behind. Reordering
 * lines inside a test changes its numbers.
 */
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "schema/game/match/TurnProgressChestState.h"
#include "schema/game/progression/CosmeticsState.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace {

using google::protobuf::util::MessageDifferencer;
using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;

const DateTime Noon{2024, 5, 1, 12, 0, 0, DateTimeKind::Utc};
constexpr std::int32_t Yellow = 111719;
constexpr std::int32_t Rainbow = 111725;
constexpr std::int32_t Fruits = 111972;

TEST(CosmeticsStateTest, EquippingNeedsAnOwnedStyleOrThePlainFace) {
  game::CosmeticsState cosmetics;
  game::PlayerStatistics stats;
  EXPECT_TRUE(game::EquipTile(cosmetics, stats, -1));
  EXPECT_EQ(cosmetics.equipped_tile_etid(), -1);
  EXPECT_EQ(stats.equipped_tile_level(), 1);

  // A copy of the whole message, so a refused equip that changed some other field of the record
  // would be caught too.
  const game::CosmeticsState before = cosmetics;
  EXPECT_FALSE(game::EquipTile(cosmetics, stats, Yellow));
  EXPECT_TRUE(MessageDifferencer::Equals(cosmetics, before));

  game::GrantTileStyle(cosmetics, Yellow);
  (*cosmetics.mutable_tile_states())[Yellow].set_level(3);
  EXPECT_TRUE(game::EquipTile(cosmetics, stats, Yellow));
  EXPECT_EQ(stats.equipped_tile_etid(), Yellow);
  EXPECT_EQ(stats.equipped_tile_level(), 3);
  EXPECT_TRUE(game::OwnsTile(&cosmetics, Yellow));
  EXPECT_FALSE(game::OwnsTile(&cosmetics, Rainbow));
  EXPECT_FALSE(game::OwnsTile(nullptr, Yellow));
}

// Level 3 stands in for an upgraded style; neither a second grant nor parts beyond the needed 4
// may bring it back to 1.
TEST(CosmeticsStateTest, GrantsAndPartsNeverLowerAnOwnedStyle) {
  game::CosmeticsState cosmetics;
  EXPECT_TRUE(game::GrantTileStyle(cosmetics, Yellow));
  (*cosmetics.mutable_tile_states())[Yellow].set_level(3);
  EXPECT_FALSE(game::GrantTileStyle(cosmetics, Yellow));
  EXPECT_FALSE(game::AddTileParts(cosmetics, Yellow, 5, 4));
  EXPECT_EQ(cosmetics.tile_states().at(Yellow).level(), 3);
  EXPECT_EQ(cosmetics.tile_parts_by_tile_etid().at(Yellow), 5);

  // 3 of 4 parts are not enough; 2 more make 5, which passes the goal without having to hit it
  // exactly.
  EXPECT_FALSE(game::AddTileParts(cosmetics, Rainbow, 3, 4));
  EXPECT_FALSE(game::OwnsTile(&cosmetics, Rainbow));
  EXPECT_TRUE(game::AddTileParts(cosmetics, Rainbow, 2, 4));
  EXPECT_EQ(cosmetics.tile_states().at(Rainbow).level(), 1);
}

// Two upgrade entries allow two upgrades, so the style ends at level 3 and the third attempt must
// leave it there.
TEST(CosmeticsStateTest, UpgradesStopAtTheTopLevel) {
  game::TileStyleComponent style;
  style.add_upgrade_levels();
  style.add_upgrade_levels();
  game::CosmeticsState cosmetics;
  EXPECT_EQ(game::UpgradeTileStyle(cosmetics, style, Yellow).Error, "failed to get tile state");
  game::GrantTileStyle(cosmetics, Yellow);
  EXPECT_EQ(game::UpgradeTileStyle(cosmetics, style, Yellow).UpgradeLevelIndex, 0);
  EXPECT_EQ(game::UpgradeTileStyle(cosmetics, style, Yellow).UpgradeLevelIndex, 1);
  EXPECT_EQ(cosmetics.tile_states().at(Yellow).level(), 3);
  EXPECT_EQ(game::UpgradeTileStyle(cosmetics, style, Yellow).Error, "max upgrade level");
  EXPECT_EQ(cosmetics.tile_states().at(Yellow).level(), 3);
}

// One currency with a price of 100 is followed through gain, viewing and spending, each call
// building on the last.
TEST(CosmeticsStateTest, CurrencyGainsLowerTotalsAndRaiseOneBadge) {
  game::CosmeticsState cosmetics;
  game::OnTileSetCurrencyChanged(cosmetics, Fruits, 30, 30, 100);
  EXPECT_TRUE(cosmetics.tile_set_currs_totals().empty());  // only existing totals go down
  (*cosmetics.mutable_tile_set_currs_totals())[Fruits] = 500;
  // The total goes from 500 to 500 - 80 = 420, and 110 passes the price, which raises the badge.
  game::OnTileSetCurrencyChanged(cosmetics, Fruits, 80, 110, 100);
  EXPECT_EQ(cosmetics.tile_set_currs_totals().at(Fruits), 420);
  EXPECT_EQ(cosmetics.badges_amount().at(Fruits), 110);
  EXPECT_TRUE(cosmetics.badges_active().at(Fruits));

  game::ClearTilesBadges(cosmetics);
  // The stored amount stays 110, not 160, because the badge was raised before; the total still
  // drops by 50 to 370.
  game::OnTileSetCurrencyChanged(cosmetics, Fruits, 50, 160, 100);
  EXPECT_EQ(cosmetics.badges_amount().at(Fruits), 110);  // raised once
  EXPECT_TRUE(cosmetics.badges_active().empty());
  // 90 is below the price, so the stored amount goes as well, which makes a new badge possible
  // later.
  game::OnTileSetCurrencyChanged(cosmetics, Fruits, -70, 90, 100);
  EXPECT_TRUE(cosmetics.badges_amount().empty());
  EXPECT_EQ(cosmetics.tile_set_currs_totals().at(Fruits), 370);  // spending does not raise it

  google::protobuf::Map<std::int32_t, std::int32_t> totals;
  totals[111973] = 900;
  // A size of 1 shows that the old `Fruits` total was dropped, not merged with the new ones.
  game::SetTileCurrTotals(cosmetics, 4, totals);
  EXPECT_EQ(cosmetics.tile_set_currs_totals_version(), 4);
  EXPECT_EQ(cosmetics.tile_set_currs_totals().size(), 1U);
}

// With a cooldown of 600 seconds, 599 is one second too early and 600 is the first ready moment.
// No record and no earlier opening both count as ready.
TEST(CosmeticsStateTest, TheVideoChestWaitsItsCooldown) {
  game::CosmeticsState cosmetics;
  EXPECT_TRUE(game::IsShopRvChestReady(nullptr, 600, Noon));
  EXPECT_TRUE(game::IsShopRvChestReady(&cosmetics, 600, Noon));
  *cosmetics.mutable_last_shop_chest_rv() = game::ToTimestamp(Noon);
  EXPECT_FALSE(game::IsShopRvChestReady(&cosmetics, 600, Noon.AddSeconds(599)));
  EXPECT_TRUE(game::IsShopRvChestReady(&cosmetics, 600, Noon.AddSeconds(600)));
}

// Two chests with goals 100 and 200. gtest builds a new fixture for each test, so no progress
// leaks from one to the next.
class TurnProgressChestTest : public ::testing::Test {
 protected:
  TurnProgressChestTest() {
    for (const int goal : {100, 200}) chests.add_tuning()->set_goal(goal);
  }
  const game::TurnProgressChestState& State() const { return player.turn_progress_chest_state(); }

  game::TurnProgressChestComponent chests;
  game::Player player;
};

// 60 + 70 = 130 earns the first chest of 100. The surplus of 30 shows up with the next call, which
// moves to chest 1 and reaches 30 + 10 = 40 of 200.
TEST_F(TurnProgressChestTest, ChestsFillInTurnAndCarryTheSurplus) {
  EXPECT_FALSE(game::AddTurnProgress(player, chests, 60, 400));
  EXPECT_EQ(State().current_threshold(), 100);
  EXPECT_EQ(State().current_day_index(), 400);
  EXPECT_TRUE(game::AddTurnProgress(player, chests, 70, 400));  // 130: earned
  // Put in by hand so that the move to the next chest has rewards to clear.
  player.mutable_turn_progress_chest_state()->add_current_rewards()->set_grant_amount(5);
  EXPECT_FALSE(game::AddTurnProgress(player, chests, 10, 400));  // next chest: 30 + 10
  EXPECT_EQ(State().current_chest_index(), 1);
  EXPECT_EQ(State().current_progress(), 40);
  EXPECT_EQ(State().current_threshold(), 200);
  EXPECT_TRUE(State().current_rewards().empty());
}

// 100 and then 200 fill both chests exactly, with no surplus to carry. On day 400 a further 500
// must change nothing, while 30 on day 401 starts again at chest 0 with the old rewards gone.
TEST_F(TurnProgressChestTest, TheLastChestPaysOnceADayAndANewDayStartsOver) {
  game::AddTurnProgress(player, chests, 100, 400);
  game::AddTurnProgress(player, chests, 200, 400);
  EXPECT_EQ(State().current_chest_index(), 1);
  player.mutable_turn_progress_chest_state()->add_current_rewards()->set_grant_amount(5);
  EXPECT_TRUE(game::IsTurnProgressCapped(State(), chests, 400));
  EXPECT_FALSE(game::AddTurnProgress(player, chests, 500, 400));
  EXPECT_EQ(State().current_progress(), 200);
  EXPECT_FALSE(game::AddTurnProgress(player, chests, 30, 401));
  EXPECT_EQ(State().current_chest_index(), 0);
  EXPECT_EQ(State().current_progress(), 30);
  EXPECT_TRUE(State().current_rewards().empty());
  EXPECT_FALSE(game::IsTurnProgressCapped(State(), chests, 401));
}

// A new record's day index is 0 as well, so day 0 looks like the same day; the first chest must
// still be set up and earned at 100.
TEST_F(TurnProgressChestTest, ANewRecordOnDayZeroStillStartsAtTheFirstChest) {
  EXPECT_TRUE(game::AddTurnProgress(player, chests, 100, 0));
  EXPECT_EQ(State().current_chest_index(), 0);
  // A component with no chests has nothing to earn.
  EXPECT_FALSE(game::AddTurnProgress(player, game::TurnProgressChestComponent(), 100, 0));
}

// The index follows the calendar date, not the hours passed: one second before midnight is still
// day 0 and the next midnight is day 1.
TEST(TurnProgressDayTest, DaysCountFromTheSixteenthOfAprilTwentyTwentyThreeLocal) {
  EXPECT_EQ(game::GetTurnProgressDayIndex(DateTime(2023, 4, 16, 23, 59, 59, DateTimeKind::Local)), 0);
  EXPECT_EQ(game::GetTurnProgressDayIndex(DateTime(2023, 4, 17, DateTimeKind::Local)), 1);
  // One year later is 366 and not 365, because 29 February 2024 lies in between.
  EXPECT_EQ(game::GetTurnProgressDayIndex(DateTime(2024, 4, 16, 8, 0, 0, DateTimeKind::Local)), 366);
}

}  // namespace
