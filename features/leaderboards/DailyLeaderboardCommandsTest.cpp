/*
 * Runs the board commands through a player test bed with a fixed time and a content pack, then
 * checks coins, stored state and log lines. The fixture registers the commands and sets the time,
 * and its Set helper starts a board that ends one day later, which the tests then collect, count
 * wins on or clean up. The last test needs no player: it compares a bare registry with the
 * envelopes that the factories make.
 */
#include "features/leaderboards/DailyLeaderboardCommands.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/TestLogSink.h"
#include "features/events/EventsTestContent.h"
#include "features/leaderboards/DailyLeaderboardTestContent.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;

constexpr std::int64_t kBoard = 153301;

class DailyLeaderboardCommandsTest : public ::testing::Test {
 protected:
  DailyLeaderboardCommandsTest() {
    // Registration comes first, because the bed executes envelopes through this registry.
    DailyLeaderboardCommands::Register(bed.Registry);
    bed.Time.Set(kNow);
  }
  std::int32_t Coins() {
    return bed.Player().GetResourceValue(Testing::EventsTestContent::Coins, bed.Time.GameTime(), true);
  }
  const game::DailyLeaderboardState& State() { return bed.Record().daily_leaderboard_state(); }
  game::PlayerCommandResult Set(bool weekly, const game::LeaderboardBotTargets* bots = nullptr) {
    // The cycle index 4 and the estimate 250 are the values that the state checks below look for.
    return bed.Execute(SetDailyLeaderboardCommand::Create(kBoard, weekly, kNow.AddDays(1), 4, 250, bots));
  }

  const DateTime kNow{2024, 5, 1, 12, 0, 0, DateTimeKind::Utc};
  PlayerTestBed bed{Testing::DailyLeaderboardTestContent::Pack()};
};

TEST_F(DailyLeaderboardCommandsTest, CollectPaysTheRanksTierOnce) {
  Engine::TestLogSink log;
  // A failed command would stop the game: a collect with nothing to collect pays nothing and answers OK.
  EXPECT_TRUE(bed.Execute(DailyLeaderboardCollectCommand::Create(kBoard, 1, true)).successful());
  // No board has been set yet, so the collect stops at the missing state. After the first Set the
  // state exists for good, and later repeats log the other warning.
  EXPECT_EQ(log.Matching("missing state data").size(), 1u);
  const struct {
    std::int32_t rank;
    bool daily;
    // Daily rank 4 falls between the tiers and pays nothing, while ranks 5 and 4000 share one that
    // pays 5. Weekly rank 2 pays 100 and rank 11 is past the paid ranks. The balance over the six
    // rounds runs 100, 100, 105, 110, 210, 210.
    std::int32_t paid;
  } cases[] = {{1, true, 100}, {4, true, 0}, {5, true, 5}, {4000, true, 5}, {2, false, 100}, {11, false, 0}};
  std::int32_t balance = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    // The collect of the round before erased its entry, so a board has to be set again under the
    // same id.
    ASSERT_TRUE(Set(!c.daily).successful());
    const game::PlayerCommandResult result =
        bed.Execute(DailyLeaderboardCollectCommand::Create(kBoard, c.rank, c.daily));
    EXPECT_TRUE(result.successful());
    EXPECT_EQ(result.generic_grants_command_result().grants_size(), c.paid > 0 ? 1 : 0);
    balance += c.paid;
    EXPECT_EQ(Coins(), balance);
    const game::PlayerCommandResult again =
        bed.Execute(DailyLeaderboardCollectCommand::Create(kBoard, c.rank, c.daily));
    EXPECT_TRUE(again.successful()) << "a repeat answers OK";
    EXPECT_EQ(again.generic_grants_command_result().grants_size(), 0);
    EXPECT_EQ(Coins(), balance);
  }
  // One warning per round, from the repeat. Rounds that paid nothing count as well, which shows
  // that an unpaid collect also erases its entry.
  EXPECT_EQ(log.Matching("missing event state").size(), std::size(cases));
}

TEST_F(DailyLeaderboardCommandsTest, SettingABoardReplacesItsStateAndAWeeklyOneClearsTheWins) {
  game::LeaderboardBotTargets bots;
  bots[7] = 100;
  bots[8] = 90;
  // This win comes before any board is set: the command makes the state itself and counts 1, and
  // the daily Set that follows must not clear it.
  ASSERT_TRUE(bed.Execute(IncrementWeeklyWinsCommand::Create()).successful());
  ASSERT_TRUE(Set(false, &bots).successful());
  EXPECT_EQ(State().num_weekly_wins(), 1);
  EXPECT_EQ(State().daily_leaderboard_cycle_index(), 4);
  EXPECT_EQ(State().daily_leaderboard_event_states().at(kBoard).estimated_player_score(), 250);
  EXPECT_EQ(State().daily_leaderboard_event_states().at(kBoard).bot_id_to_target_max_score().size(), 2u);
  // One target after two: a size of 1 shows that the map is replaced, where merging would leave 3.
  game::LeaderboardBotTargets fewer;
  fewer[9] = 5;
  ASSERT_TRUE(Set(false, &fewer).successful());
  EXPECT_EQ(State().daily_leaderboard_event_states().at(kBoard).bot_id_to_target_max_score().size(), 1u);
  ASSERT_TRUE(Set(true).successful());
  EXPECT_EQ(State().num_weekly_wins(), 0);
  EXPECT_EQ(State().weekly_leaderboard_cycle_index(), 4);
  EXPECT_EQ(game::ToDateTime(State().weekly_leaderboard_end_time()), kNow.AddDays(1));
}

TEST_F(DailyLeaderboardCommandsTest, AWinAtOrAfterTheWeeklyEndCountsAfresh) {
  ASSERT_TRUE(Set(true).successful());
  ASSERT_TRUE(bed.Execute(IncrementWeeklyWinsCommand::Create()).successful());
  ASSERT_TRUE(bed.Execute(IncrementWeeklyWinsCommand::Create()).successful());
  EXPECT_EQ(State().num_weekly_wins(), 2);
  // Exactly the stored end. The two wins belong to the week that is over, so the next one gives 1
  // and not 3.
  bed.Time.Set(kNow.AddDays(1));
  ASSERT_TRUE(bed.Execute(IncrementWeeklyWinsCommand::Create()).successful());
  EXPECT_EQ(State().num_weekly_wins(), 1);
  // No new board was set, so the stored end still lies in the past and the count starts again
  // instead of reaching 2.
  bed.Time.Set(kNow.AddDays(2));
  ASSERT_TRUE(bed.Execute(IncrementWeeklyWinsCommand::Create()).successful());
  EXPECT_EQ(State().num_weekly_wins(), 1);
}

TEST_F(DailyLeaderboardCommandsTest, AMatchEndsWinIsCountedOnceWhateverTheReruns) {
  ASSERT_TRUE(Set(true).successful());
  // The reference points into the bed's record, so the check of the done steps below sees what the
  // commands wrote there.
  game::MatchEndReport& report = *bed.Record().add_match_end_reports();
  report.set_match_id("m");
  // Create leaves the step unset, so the helper fills it in to make the win belong to a report.
  const auto win = [](const std::string& matchId) {
    game::PlayerCommand envelope = IncrementWeeklyWinsCommand::Create();
    game::MatchEndReportStep& step = *envelope.mutable_increment_weekly_wins()->mutable_report_step();
    step.set_match_id(matchId);
    step.set_step("weekly-wins");
    return envelope;
  };
  ASSERT_TRUE(bed.Execute(win("m")).successful());
  ASSERT_TRUE(bed.Execute(win("m")).successful());
  EXPECT_EQ(State().num_weekly_wins(), 1) << "the step is listed done by the write that counts it";
  EXPECT_EQ(std::vector<std::string>(report.done_steps().begin(), report.done_steps().end()),
            std::vector<std::string>{"weekly-wins"});
  ASSERT_TRUE(bed.Execute(win("gone")).successful());
  EXPECT_EQ(State().num_weekly_wins(), 1) << "a report the record no longer keeps has made all its steps";
}

TEST_F(DailyLeaderboardCommandsTest, CleanupDropsTheListedStatesOnly) {
  // Cleanup on a player without a state must not make one.
  EXPECT_TRUE(bed.Execute(DailyLeaderboardCleanupCommand::Create({kBoard}, {})).successful());
  EXPECT_FALSE(bed.Record().has_daily_leaderboard_state());
  ASSERT_TRUE(Set(false).successful());
  ASSERT_TRUE(Set(true).successful());
  // Both maps hold kBoard and the weekly list alone names it, so the daily entry has to survive.
  // Id 99 has no entry and is passed over.
  EXPECT_TRUE(bed.Execute(DailyLeaderboardCleanupCommand::Create({99}, {kBoard})).successful());
  EXPECT_TRUE(State().daily_leaderboard_event_states().contains(kBoard));
  EXPECT_FALSE(State().weekly_leaderboard_event_states().contains(kBoard));
}

}  // namespace
}  // namespace Vevidu::Game

namespace Vevidu::Game {
namespace {

TEST(DailyLeaderboardCommandRegistryTest, EveryFactoryCaseIsRegistered) {
  PlayerCommandRegistry registry;
  DailyLeaderboardCommands::Register(registry);
  const std::vector<game::PlayerCommand> made = {
      IncrementWeeklyWinsCommand::Create(), SetDailyLeaderboardCommand::Create(1, false, {}, 0, 0, nullptr),
      DailyLeaderboardCleanupCommand::Create({}, {}), DailyLeaderboardCollectCommand::Create(1, 1, true)};
  std::set<PlayerCommandRegistry::Case> expected;
  for (const auto& envelope : made) expected.insert(envelope.PlayerCommandInternal_case());
  const auto registered = registry.RegisteredCases();
  // Equal sets fail both for a factory whose case is not registered and for a registered case
  // without a factory here.
  EXPECT_EQ(std::set<PlayerCommandRegistry::Case>(registered.begin(), registered.end()), expected);
  // Two factories that filled the same case would collapse into one element of the set, and this
  // check would catch it.
  EXPECT_EQ(expected.size(), made.size());
}

}  // namespace
}  // namespace Vevidu::Game
