/*
 * Drives admin commands through the game's command pipeline and checks what they do to a player's
 * saved record. A fixture puts an admin manager and a duel journey manager in the service locator
 * and registers the admin commands with the test bed's registry, so a command built by a test
 * travels the registered route to the manager. Most checks copy the record first, apply the
 * expected change to the copy and compare the two as protobuf messages. The resource, swap and
 * boss tests instead read single values back, and the swap test moves the bed's clock.
 */
#include "features/devtools/AdminManager.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/core/TestLogSink.h"
#include "features/devtools/AdminCommand.h"
#include "features/ladders/dueljourney/testing/DuelJourneyTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using Testing::DuelJourneyTestBed;
using Testing::DuelJourneyTestContent;

constexpr std::int64_t EventId = 7;

// Extends the duel journey content with the ResourceSwap template, which the expiring swap test
// grants and counts.
TestContentPack AdminPack() {
  TestContentPack pack = DuelJourneyTestContent::Pack();
  TestResources::Add(pack, KnownETs::ResourceSwap, 0, 1000);
  return pack;
}

// GoogleTest builds a new fixture for each TEST_F, so record, clock and log start afresh between
// tests. Cases looped over inside one test share them, and what one case leaves in the record is
// there for the next.
class AdminManagerTest : public ::testing::Test {
 protected:
  AdminManagerTest() : journey(AdminPack()) {
    // The registered command looks its manager up in this slot when it executes, so the slot has
    // to be filled before a test runs a command.
    ServiceLocator::SetAdmin(&admin);
    ServiceLocator::SetDuelJourney(&journey.manager);
    AdminCommands::Register(journey.bed.Registry);
  }

  Player& player() { return journey.bed.Player(); }
  // Gives the live record, not a copy: tests arrange state by writing through it, and must copy it
  // to keep a "before" picture.
  game::Player& Record() { return journey.bed.Record(); }
  // Read from the bed's clock at each call, so the counts below follow Time.Advance without
  // further setup.
  Common::DateTime Now() { return journey.bed.Time.GameTime(); }
  // The `true` makes expiring units count too: 100 plain coins and 20 expiring ones read as 120.
  std::int32_t Total(std::int32_t etid) { return player().GetResourceValue(etid, Now(), true); }
  std::int32_t Expiring(std::int32_t etid) { return player().GetExpiringResourceValue(etid, Now()); }

  AdminManager admin;
  DuelJourneyTestBed journey;
  Engine::TestLogSink log;
};

// A developer action without a factory of its own, named as the settings dialog names it.
game::PlayerCommand Named(const std::string& action, std::int32_t intArgument = 0) {
  // The name goes in unchecked, which lets the cases send names that match no action, such as
  // "skipftue" or an empty one.
  auto command = AdminCommand::Create(game::AdminActionTypeDevAction);
  command.mutable_admin()->set_string_argument(action);
  command.mutable_admin()->set_int_argument(intArgument);
  return command;
}

// Empty when equal, else what differs.
std::string Differences(const google::protobuf::Message& expected, const google::protobuf::Message& actual) {
  google::protobuf::util::MessageDifferencer differencer;
  std::string report;
  // The report has to be attached before Compare, which fills it. Compare's own return value isn't
  // needed, since an equal pair leaves the text empty.
  differencer.ReportDifferencesToString(&report);
  differencer.Compare(expected, actual);
  return report;
}

bool SameRecord(const google::protobuf::Message& a, const google::protobuf::Message& b) {
  return Differences(a, b).empty();
}

TEST_F(AdminManagerTest, AnActionTypeOutsideTheFourFailsAndLeavesTheRecord) {
  const struct {
    int actionType;
    const char* reason;
  } cases[] = {
      {game::AdminActionTypeUnknown, "Unknown action type Unknown"},
      {17, "Unknown action type 17"},
  };
  for (const auto& c : cases) {
    const game::Player before = Record();
    auto command = AdminCommand::Create(game::AdminActionTypeUnknown);
    // Overwrites the type the factory put in, which is how a number without a name in the enum,
    // 17, gets into the message.
    command.mutable_admin()->set_action_type(static_cast<game::AdminActionType>(c.actionType));
    const auto result = journey.bed.Execute(command);
    EXPECT_FALSE(result.successful()) << c.actionType;
    EXPECT_EQ(result.error_message(), c.reason);
    // The whole record is compared with no allowance for the save version, so a failed command
    // must not stamp a new one either.
    EXPECT_TRUE(SameRecord(before, Record())) << c.actionType;
  }
}

// Each case runs through the pipeline; `expect` makes the same change to a
// copy of the record before, so any other change shows as a difference.
TEST_F(AdminManagerTest, DeveloperActionsChangeOnlyWhatTheyName) {
  // `arrange` edits the live record before the command and `expect` edits the copy. Either may be
  // null: a null `arrange` takes the record as the previous case left it, and a null `expect`
  // means the command must change nothing.
  struct Case {
    const char* name;
    std::function<void(game::Player&)> arrange;
    game::PlayerCommand command;
    std::function<void(game::Player&)> expect;
  };
  auto fiveTens = [](game::Player& r) {
    r.mutable_player_stats()->clear_total_rounds_by_index();
    for (int i = 0; i < 5; ++i) r.mutable_player_stats()->add_total_rounds_by_index(10);
  };
  // Stores a reward under its season as the map key, so the cases can check that clearing season 5
  // leaves season 4 alone.
  auto league = [](game::Player& r, std::int32_t season) {
    game::ClaimedLeagueReward reward;
    reward.set_season(season);
    (*r.mutable_league_rewards())[season] = reward;
  };
  // Order matters, as the cases run on one record. The toggle "from nothing" has to precede those
  // that write letter_cheat, and TestCounter resets c_test to 2 because SetCounter has just left
  // it at 42; 2 + 3 then gives 5.
  const std::vector<Case> cases = {
      {"ToggleLetterCheat from nothing", nullptr, AdminCommand::ToggleLetterCheat(),
       [](game::Player& r) { (*r.mutable_counters())["letter_cheat"] = 1; }},
      {"ToggleLetterCheat from 1", [](game::Player& r) { (*r.mutable_counters())["letter_cheat"] = 1; },
       AdminCommand::ToggleLetterCheat(), [](game::Player& r) { (*r.mutable_counters())["letter_cheat"] = 0; }},
      {"ToggleLetterCheat from 5", [](game::Player& r) { (*r.mutable_counters())["letter_cheat"] = 5; },
       AdminCommand::ToggleLetterCheat(), [](game::Player& r) { (*r.mutable_counters())["letter_cheat"] = 0; }},
      {"AddTurnsPlayed without stats", [](game::Player& r) { r.clear_player_stats(); }, Named("AddTurnsPlayed"),
       fiveTens},
      {"SkipFtue over two rounds",
       [](game::Player& r) {
         // Dropping the statistics also puts seconds_played back to 0, so the expected value
         // further down comes to 1800.
         r.clear_player_stats();
         auto& s = *r.mutable_player_stats();
         for (int v : {1, 2}) s.add_total_rounds_by_index(v);
         r.set_ftue_matches_played(1);
         r.set_turns_completed(3);
       },
       AdminCommand::SkipFtue(),
       [](game::Player& r) {
         auto& s = *r.mutable_player_stats();
         s.clear_total_rounds_by_index();
         // The first five entries each gain 10, and missing ones count as 0: {1, 2} becomes {11,
         // 12, 10, 10, 10}.
         for (int v : {11, 12, 10, 10, 10}) s.add_total_rounds_by_index(v);
         s.set_seconds_played(s.seconds_played() + 1800);
         r.set_ftue_matches_played(3);
         r.set_turns_completed(13);
       }},
      {"SkipFtue keeps the entries past the fifth",
       [](game::Player& r) {
         r.clear_player_stats();
         for (int v : {1, 2, 3, 4, 5, 6, 7}) r.mutable_player_stats()->add_total_rounds_by_index(v);
       },
       AdminCommand::SkipFtue(),
       [](game::Player& r) {
         auto& s = *r.mutable_player_stats();
         s.clear_total_rounds_by_index();
         // With seven entries only the first five gain 10; 6 and 7 stay as they were.
         for (int v : {11, 12, 13, 14, 15, 6, 7}) s.add_total_rounds_by_index(v);
         s.set_seconds_played(s.seconds_played() + 1800);
         // Relative to what the previous SkipFtue case left: matches go from 3 to 5 and turns from
         // 13 to 23.
         r.set_ftue_matches_played(r.ftue_matches_played() + 2);
         r.set_turns_completed(r.turns_completed() + 10);
       }},
      {"DailyAvgTurns 7 over other days",
       [](game::Player& r) {
         for (int v : {1, 2, 3}) r.add_recent_days_turns_played(v);
       },
       Named("DailyAvgTurns", 7),
       [](game::Player& r) {
         // The earlier days are replaced, not extended: whatever was there gives way to ten
         // entries of 7.
         r.clear_recent_days_turns_played();
         for (int i = 0; i < 10; ++i) r.add_recent_days_turns_played(7);
       }},
      {"AdvanceDailyPuzzle without progression", [](game::Player& r) { r.clear_daily_puzzle_progression(); },
       AdminCommand::AdvanceDailyPuzzle(3), nullptr},
      {"AdvanceDailyPuzzle with progression",
       [](game::Player& r) { r.mutable_daily_puzzle_progression()->set_admin_date_offset(2); },
       AdminCommand::AdvanceDailyPuzzle(3),
       [](game::Player& r) { r.mutable_daily_puzzle_progression()->set_admin_date_offset(5); }},
      {"ClearLeagueSeasonRewards without an entry", [league](game::Player& r) { league(r, 4); },
       AdminCommand::ClearLeagueSeasonRewards(5), nullptr},
      {"ClearLeagueSeasonRewards of its season",
       [league](game::Player& r) {
         league(r, 4);
         league(r, 5);
       },
       AdminCommand::ClearLeagueSeasonRewards(5), [](game::Player& r) { r.mutable_league_rewards()->erase(5); }},
      {"AddTimePlayed", nullptr, Named("AddTimePlayed"),
       [](game::Player& r) {
         // Adds to the running total. The last SkipFtue case left 1800 seconds, so this one ends
         // at 3600, and the session's seconds grow by the same 1800.
         r.mutable_player_stats()->set_seconds_played(r.player_stats().seconds_played() + 1800);
         r.set_session_seconds(r.session_seconds() + 1800);
       }},
      {"AddWeeklyWins", nullptr, Named("AddWeeklyWins"),
       [](game::Player& r) { r.mutable_daily_leaderboard_state()->set_num_weekly_wins(5); }},
      {"AddGamesCompleted", nullptr, Named("AddGamesCompleted"),
       [](game::Player& r) { r.mutable_player_stats()->set_games_played(r.player_stats().games_played() + 5); }},
      {"ResetDailyBonus", [](game::Player& r) { (*r.mutable_daily_bonus())[12].Clear(); },
       AdminCommand::ResetDailyBonus(), [](game::Player& r) { r.clear_daily_bonus(); }},
      {"HardBotMatchCooldown", nullptr, Named("HardBotMatchCooldown"),
       [](game::Player& r) { r.set_games_since_hard_bot_match(10); }},
      {"SetCounter", nullptr, AdminCommand::SetCounter("c_test", 42),
       [](game::Player& r) { (*r.mutable_counters())["c_test"] = 42; }},
      {"TestCounter adds", [](game::Player& r) { (*r.mutable_counters())["c_test"] = 2; },
       AdminCommand::TestCounter("c_test", 3), [](game::Player& r) { (*r.mutable_counters())["c_test"] = 5; }},
      {"DailyPuzzleScore is no action", nullptr, AdminCommand::SetDailyPuzzleScore(3, 4), nullptr},
      {"a name in another case", nullptr, Named("skipftue"), nullptr},
      {"an empty name", nullptr, Named(""), nullptr},
      {"PushNotifToSelf only logs", nullptr, AdminCommand::SendPushNotificationToSelf("hi"), nullptr},
      {"PushBulkNotifToSelf only logs", nullptr, AdminCommand::SendBulkPushNotificationsToSelf(), nullptr},
      {"LoadTestImages loads nothing", nullptr, AdminCommand::LoadTestImages(), nullptr},
      {"TestInlineResource without its grant list", nullptr, Named("TestInlineResource"), nullptr},
  };
  for (const auto& c : cases) {
    if (c.arrange) c.arrange(Record());
    // Copied after `arrange`, so the case's own setup doesn't show up as a difference, and before
    // the command, so its changes do.
    game::Player expected = Record();
    if (c.expect) c.expect(expected);
    const auto result = journey.Run(c.command);
    EXPECT_TRUE(result.successful()) << c.name << ": " << result.error_message();
    // The first save stamps its version; that is the pipeline's, not the action's.
    expected.set_save_version(Record().save_version());
    if (c.command.admin().string_argument() == "AddTurnsPlayed") {
      // The ad pacing's turn count is its own business; the statistics are checked here.
      EXPECT_TRUE(SameRecord(expected.player_stats(), Record().player_stats())) << c.name;
    } else {
      // Comparing the text with "" instead of testing a bool makes a failure print the fields that
      // differ.
      EXPECT_EQ(Differences(expected, Record()), "") << c.name;
    }
  }
  // The record can't tell a push action from an unknown name, as both succeed and change nothing.
  // The log lines can, and a count of one shows that each ran once.
  EXPECT_EQ(log.Matching("Sending push notification to player hi").size(), 1u);
  EXPECT_EQ(log.Matching("Sending bulk push notification to player").size(), 1u);
}

// Every case starts from 100 plain coins and 20 that expire in 300 seconds.
TEST_F(AdminManagerTest, ResourceActionsCountExpiringUnitsAndChargeThemFirst) {
  // `total` includes the expiring units. Lowering 120 to 110 takes 10 of the 20 expiring coins and
  // no plain ones; lowering it to 50 takes all 20 and then 50 plain ones. A grant of -30 takes 20
  // expiring and 10 plain, leaving 90, while increases go to the plain coins and leave 20
  // expiring.
  const struct {
    const char* name;
    game::PlayerCommand command;
    std::int32_t total;
    std::int32_t expiring;
  } cases[] = {
      {"SetResource at the total", AdminCommand::SetResource(KnownETs::Coins, 120), 120, 20},
      {"SetResource above it", AdminCommand::SetResource(KnownETs::Coins, 150), 150, 20},
      {"SetResource below it, within the expiring units", AdminCommand::SetResource(KnownETs::Coins, 110), 110, 10},
      {"SetResource below the plain units", AdminCommand::SetResource(KnownETs::Coins, 50), 50, 0},
      {"ZeroCoins", AdminCommand::ZeroCoins(), 0, 0},
      {"a negative grant", AdminCommand::ResourceGrant(*player().GetEntityTemplateById(KnownETs::Coins), -30), 90, 0},
      {"a grant", AdminCommand::ResourceGrant(*player().GetEntityTemplateById(KnownETs::Coins), 30), 150, 20},
  };
  for (const auto& c : cases) {
    (*Record().mutable_wallet())[KnownETs::Coins] = 100;
    // Without this, the 20 expiring coins left by one case would add to the next grant, and the
    // start would be 140 instead of 120.
    Record().clear_expiring_wallet();
    player().GrantExpiringResource(KnownETs::Coins, 20, Now(), 300, GrantContext(GrantContextType::Admin));
    // An ASSERT, since the expected numbers mean nothing from any other starting total.
    ASSERT_EQ(Total(KnownETs::Coins), 120) << c.name;
    const auto result = journey.Run(c.command);
    EXPECT_TRUE(result.successful()) << c.name << ": " << result.error_message();
    EXPECT_EQ(Total(KnownETs::Coins), c.total) << c.name;
    EXPECT_EQ(Expiring(KnownETs::Coins), c.expiring) << c.name;
  }
}

// The balance is already at the target here, so the command has nothing to take away and must
// still succeed.
TEST_F(AdminManagerTest, ZeroCoinsWithoutCoinsGrantsNothing) {
  (*Record().mutable_wallet())[KnownETs::Coins] = 0;
  EXPECT_TRUE(journey.Run(AdminCommand::ZeroCoins()).successful());
  EXPECT_EQ(Total(KnownETs::Coins), 0);
}

TEST_F(AdminManagerTest, ExpiringSwapsLapseFiveMinutesAfterTheCommand) {
  auto command = AdminCommand::Create(game::AdminActionTypeDevAction);
  command.mutable_admin()->set_string_argument("AddExpiringSwaps");
  EXPECT_TRUE(journey.Run(command).successful());
  EXPECT_EQ(Expiring(KnownETs::ResourceSwap), 2);
  // The two steps straddle the 300 second lifetime: at 299 seconds both swaps still count, at 301
  // neither does.
  journey.bed.Time.Advance(Common::TimeSpan::FromSeconds(299));
  EXPECT_EQ(Expiring(KnownETs::ResourceSwap), 2);
  journey.bed.Time.Advance(Common::TimeSpan::FromSeconds(2));
  EXPECT_EQ(Expiring(KnownETs::ResourceSwap), 0);
}

TEST_F(AdminManagerTest, DuelJourneyBossPutsTheCurrentEventBeforeItsBoss) {
  journey.AddEvent(EventId);
  const std::int32_t levels = static_cast<std::int32_t>(journey.manager.GetLevels().size());
  // Pins the content's level count, so the expected progress below is 10 - 1 = 9, with just the
  // last level left.
  ASSERT_EQ(levels, 10);
  auto& stored = journey.Stored();
  stored.set_event_id(EventId);
  // Progress, lives and the claimed flag all start away from their expected values, so each check
  // passes only if the command wrote that field.
  stored.set_progress(2);
  stored.set_lives_left(0);
  stored.set_lives_total(3);
  stored.set_rewards_claimed(true);
  EXPECT_TRUE(journey.Run(AdminCommand::DuelJourneyBoss()).successful());
  // Fetched again after the command, so the checks don't depend on `stored` still referring to the
  // current state.
  EXPECT_EQ(journey.Stored().event_id(), EventId);
  EXPECT_EQ(journey.Stored().progress(), levels - 1);
  EXPECT_EQ(journey.Stored().lives_left(), 3);
  EXPECT_FALSE(journey.Stored().rewards_claimed());
}

TEST_F(AdminManagerTest, DuelJourneyBossWithoutAnEventChangesNothing) {
  const game::Player before = Record();
  EXPECT_TRUE(journey.Run(AdminCommand::DuelJourneyBoss()).successful());
  // Only the duel journey state is compared, because a successful command may still stamp the
  // record's save version.
  EXPECT_TRUE(SameRecord(before.duel_journey_local_state(), Record().duel_journey_local_state()));
}

}  // namespace
}  // namespace Vevidu::Game
