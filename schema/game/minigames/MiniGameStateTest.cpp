/*
 * Exercises the record rules of pick-prize plays, temple windows and feature dialogs by calling
 * the state functions directly on protobuf messages. Game time is passed in as a value, so the
 * tests can stand exactly on a boundary, such as the end of a cooldown or the last tick of a day.
 * Within a test the calls build on one another: a record is made, changed by a win, loss, exit or
 * purchase, and checked between the steps, so their order matters.
 */
#include <gtest/gtest.h>
#include <cstdint>

#include "common/time/DateTimeExtensions.h"
#include "engine/core/TestLogSink.h"
#include "schema/game/minigames/PickPrizeState.h"
#include "schema/game/minigames/TempleState.h"
#include "schema/game/player/FtueUnlockingFeaturesState.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeExtensions;
using Vevidu::Common::DateTimeKind;

// A fixed game time, so that the end of a cooldown can be compared for equality.
const DateTime Noon{2024, 5, 1, 12, 0, 0, DateTimeKind::Utc};

// Tuning with a one-hour cooldown and three stages that all have a loss chance. Where a stage
// still cannot be lost, the reason must therefore lie in the play's record.
class PickPrizeTest : public ::testing::Test {
 protected:
  PickPrizeTest() {
    tuning.set_cooldown(3600);
    for (int i = 0; i < 3; ++i) tuning.add_stages()->set_max_lose_chance(50);
  }
  game::Grant Reward(int amount) {
    game::Grant grant;
    grant.set_grant_amount(amount);
    return grant;
  }
  game::PickPrizeComponent tuning;
};

TEST_F(PickPrizeTest, TheFirstStageAndARetriedStageCannotBeLost) {
  game::PickPrizeState play = game::MakeNextPickPrizePlay(nullptr, false);
  EXPECT_EQ(play.id(), 1);
  // A new play is at stage 0 and its last lost stage is 0 as well, so the two match and rule out a
  // loss.
  EXPECT_FALSE(game::CanLosePickPrizeStage(play, tuning.stages(0)));
  game::RecordPickPrizeWin(play, Reward(10));
  EXPECT_TRUE(game::CanLosePickPrizeStage(play, tuning.stages(1)));
  game::RecordPickPrizeLoss(play);
  EXPECT_TRUE(play.lost());
  EXPECT_EQ(play.stage(), 1);
  // The retry clears the loss but keeps stage 1 as the last one lost, so that stage cannot be lost
  // again until a win moves the play on to stage 2.
  game::RetryPickPrize(play);
  EXPECT_FALSE(play.lost());
  EXPECT_EQ(play.retry_count(), 1);
  EXPECT_FALSE(game::CanLosePickPrizeStage(play, tuning.stages(1)));
  game::RecordPickPrizeWin(play, Reward(20));
  EXPECT_TRUE(game::CanLosePickPrizeStage(play, tuning.stages(2)));
  EXPECT_FALSE(game::CanLosePickPrizeStage(play, game::PickPrizeStage()));  // no loss chance
  game::RecordPickPrizeWin(play, Reward(30));
  // The third win brings the stage to 3, the number of stages in the tuning.
  EXPECT_TRUE(game::IsPickPrizeComplete(play, tuning));
}

TEST_F(PickPrizeTest, ALostPlayGrantsNothingButStillStartsTheCooldown) {
  game::PickPrizeState play = game::MakeNextPickPrizePlay(nullptr, false);
  game::RecordPickPrizeWin(play, Reward(10));
  game::RecordPickPrizeLoss(play);
  // The reward of 10 won before the loss is forfeited with the play.
  EXPECT_TRUE(game::ExitPickPrize(play, tuning, Noon).empty());
  EXPECT_TRUE(play.cooldown());
  EXPECT_EQ(play.completed_count(), 1);
  EXPECT_EQ(game::ToDateTime(play.cooldown_timestamp()), Noon.AddHours(1));
}

TEST_F(PickPrizeTest, PlayAgainKeepsTheCycleUntilItsCooldownHasPassed) {
  game::PickPrizeState first = game::MakeNextPickPrizePlay(nullptr, false);
  game::RecordPickPrizeWin(first, Reward(10));
  EXPECT_EQ(game::ExitPickPrize(first, tuning, Noon).size(), 1U);
  // The cooldown ends at 13:00, so at 12:59 the exited play is still the current one; asking to
  // play again overrides that.
  EXPECT_TRUE(game::IsPickPrizePlayCurrent(&first, Noon.AddMinutes(59), false));
  EXPECT_FALSE(game::IsPickPrizePlayCurrent(&first, Noon.AddMinutes(59), true));

  game::PickPrizeState again = game::MakeNextPickPrizePlay(&first, true);
  EXPECT_EQ(again.id(), 2);
  EXPECT_EQ(again.completed_count(), 1);
  EXPECT_EQ(game::ToDateTime(again.cooldown_timestamp()), Noon.AddHours(1));
  EXPECT_FALSE(again.cooldown());
  // The end taken over from the first play passed long ago, but it has no effect while this play's
  // own cooldown flag is unset.
  EXPECT_TRUE(game::IsPickPrizePlayCurrent(&again, Noon.AddHours(5), false));  // not exited yet
  // The exit count is already 1 here, so leaving at 12:30 does not move the end to 13:30.
  game::ExitPickPrize(again, tuning, Noon.AddMinutes(30));
  EXPECT_EQ(game::ToDateTime(again.cooldown_timestamp()), Noon.AddHours(1));  // the cycle's first exit counts
  EXPECT_EQ(again.completed_count(), 2);
  // The end is exclusive: at exactly 13:00 the play is no longer current.
  EXPECT_FALSE(game::IsPickPrizePlayCurrent(&again, Noon.AddHours(1), false));

  // Without play-again a new cycle begins, and only the id carries on.
  const game::PickPrizeState next = game::MakeNextPickPrizePlay(&again, false);
  EXPECT_EQ(next.id(), 3);
  EXPECT_EQ(next.completed_count(), 0);
  EXPECT_FALSE(next.has_cooldown_timestamp());
}

TEST_F(PickPrizeTest, PricesComeFromTheFirstEntryCoveringTheCount) {
  google::protobuf::RepeatedPtrField<game::PickPrizePlayCost> costs;
  EXPECT_EQ(game::GetPickPrizePrice(costs, 0), 0);
  for (const auto& [value, cost] : {std::pair{0, 10}, std::pair{2, 25}, std::pair{5, 60}}) {
    game::PickPrizePlayCost& entry = *costs.Add();
    entry.set_value(value);
    entry.set_cost(cost);
  }
  // A count of 1 passes the entry for 0 and takes the one for 2; a count of 9 is beyond every
  // entry and takes the last.
  const std::vector<std::pair<int, int>> cases = {{0, 10}, {1, 25}, {2, 25}, {3, 60}, {9, 60}};
  for (const auto& [count, price] : cases) EXPECT_EQ(game::GetPickPrizePrice(costs, count), price) << count;
}

TEST(TempleStateTest, WindowsRecurFromTheScheduleStart) {
  game::TempleSchedule schedule;
  schedule.set_start_time(1714521600);  // 2024-05-01 00:00 UTC
  // The window is open for three days out of every seven.
  schedule.set_duration(std::int64_t{3} * 86400);
  schedule.set_recur_duration(std::int64_t{7} * 86400);
  const DateTime start = DateTimeExtensions::FromUnixTime(1714521600);
  struct Case {
    DateTime now;
    DateTime windowStart;
    bool active;
  };
  // Day 8 falls into the second window, which runs from day 7 to day 10. A time before the
  // schedule starts is placed in the window one period earlier, from day -7 to day -4, which is
  // over by day -1.
  const Case cases[] = {
      {start.AddHours(1), start, true},
      {start.AddDays(3), start, true},  // the end is inclusive
      {start.AddDays(3).AddSeconds(1), start, false},
      {start.AddDays(8), start.AddDays(7), true},
      {start.AddDays(-1), start.AddDays(-7), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now.ToString());
    const game::TempleWindow window = game::GetTempleWindow(schedule, c.now);
    EXPECT_EQ(window.Start, c.windowStart);
    EXPECT_EQ(window.End, c.windowStart.AddDays(3));
    EXPECT_EQ(window.IsActive, c.active);
  }
  // With no recurrence there is a single window, still reported 30 days later.
  schedule.set_recur_duration(0);
  EXPECT_EQ(game::GetTempleWindow(schedule, start.AddDays(30)).Start, start);
}

TEST(TempleStateTest, ARecordBelongsToTheWindowItWasMadeFor) {
  const DateTime windowStart = DateTimeExtensions::FromUnixTime(1714521600);
  EXPECT_FALSE(game::IsTempleStateOfWindow(nullptr, windowStart));
  game::TempleState state = game::MakeTempleState(windowStart);
  // The id is the window's start in Unix seconds, which ties the record to that window.
  EXPECT_EQ(state.id(), 1714521600);
  EXPECT_TRUE(game::IsTempleStateOfWindow(&state, windowStart));
  EXPECT_FALSE(game::IsTempleStateOfWindow(&state, windowStart.AddDays(7)));
}

TEST(TempleStateTest, BrokenTilesArePairsAndADoorEmptiesThem) {
  game::TempleState state;
  game::BreakTempleTile(state, 0, 1);
  game::BreakTempleTile(state, 2, 3);
  // Equal numbers in a pair are both kept: the list is flat, two entries per tile.
  game::BreakTempleTile(state, 4, 4);
  EXPECT_EQ(std::vector<int>(state.tiles_cleared().begin(), state.tiles_cleared().end()),
            (std::vector<int>{0, 1, 2, 3, 4, 4}));
  // The result is the index of the door just completed, counting from 0, so the loop below
  // completes the remaining ones.
  EXPECT_EQ(game::CompleteTempleDoor(state), 0);
  EXPECT_TRUE(state.tiles_cleared().empty());
  for (int i = 1; i < game::TempleDoorCount; ++i) EXPECT_EQ(game::CompleteTempleDoor(state), i);
  EXPECT_FALSE(game::HasTempleDoorsLeft(state));
}

TEST(TempleStateTest, VideoPickaxesWaitADayAndPaidOnesCount) {
  game::TempleState state;
  EXPECT_TRUE(game::IsTemplePickaxeVideoReady(state, Noon));
  game::RecordTemplePickaxeVideo(state, Noon);
  // One tick short of 24 hours is too early, while the full 24 hours are enough.
  EXPECT_FALSE(game::IsTemplePickaxeVideoReady(state, Noon.AddHours(24).AddTicks(-1)));
  EXPECT_TRUE(game::IsTemplePickaxeVideoReady(state, Noon.AddHours(24)));
  // A pickaxe from a video leaves the purchase count alone.
  EXPECT_EQ(state.pickaxes_purchased(), 0);
  game::RecordTemplePickaxePurchase(state);
  EXPECT_EQ(state.pickaxes_purchased(), 1);
}

TEST(FtueUnlockingFeaturesStateTest, ADialogIsOfferedUntilItIsFirstMarkedSeen) {
  EXPECT_TRUE(game::MayOfferFeatureDialog(nullptr, 105243));
  game::FtueUnlockingFeaturesState state;
  (*state.mutable_new_dialog_seen_count_by_feature_etid())[105243] = 0;  // written explicitly
  // A stored count of 0 is treated like a missing entry: the count decides, not the presence of
  // the key.
  EXPECT_TRUE(game::MayOfferFeatureDialog(&state, 105243));
  game::MarkFeatureDialogSeen(state, 105243);
  EXPECT_FALSE(game::MayOfferFeatureDialog(&state, 105243));
  game::MarkFeatureDialogSeen(state, 105243);
  // Marking goes on counting after the dialog has stopped being offered.
  EXPECT_EQ(game::GetFeatureDialogSeenCount(&state, 105243), 2);
  EXPECT_TRUE(game::MayOfferFeatureDialog(&state, 105257));
}

TEST(FtueUnlockingFeaturesStateTest, AnUnlockIsLoggedOnce) {
  game::FtueUnlockingFeaturesState state;
  EXPECT_TRUE(game::LogFeatureUnlocked(state, 105243));
  // Created after the first unlock, just before the repeated one whose message is looked for.
  Engine::TestLogSink log;
  EXPECT_FALSE(game::LogFeatureUnlocked(state, 105243));
  EXPECT_FALSE(log.Matching("already logged unlock").empty());
  EXPECT_TRUE(state.logged_unlocks_by_feature_etid().at(105243));
}

}  // namespace
