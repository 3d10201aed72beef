/*
 * Runs the seasonal commands through a test bed whose content holds four one-day seasons starting
 * on 1 December 2024. The fixture's At sets the clock and executes one command, so each test picks
 * its own moment, while State and SetCoins write straight to the record to arrange a case. The
 * refusal tests compare the whole serialized record before and after, so a stray write shows up in
 * fields that no test names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "features/achievements/AchievementCommands.h"
#include "features/achievements/AchievementsTestContent.h"
#include "features/achievements/ActivateSeasonalAchievementCommand.h"
#include "features/achievements/ExtendSeasonalAchievementCommand.h"
#include "features/achievements/SeasonalLeaderboardCommand.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;

// In order: a plain achievement season, a leaderboard season, one behind an unlock flag and one
// that sells no extension.
constexpr std::int32_t TrackEt = 9201;
constexpr std::int32_t BoardEt = 9202;
constexpr std::int32_t LockedEt = 9203;
constexpr std::int32_t NoChanceEt = 9204;
// The wallet is set to exactly this price or to one coin less, to test both sides of the limit.
constexpr std::int32_t CoinCost = 50;
// No test here sets this flag, so the season that asks for it stays locked.
constexpr const char* LockFlag = "seasonal_test_open";

// 1 December 2024, one day long.
const DateTime SeasonStart(2024, 12, 1, 0, 0, 0, DateTimeKind::Utc);
// The first moment outside the season: one second earlier it still runs. It has to agree with the
// duration that AddSeason sets.
const DateTime SeasonEnd = SeasonStart.AddDays(1);

// The pack's templates move as it grows: use the answer before the next Add.
game::EntityTemplate& AddSeason(TestContentPack& pack, std::int32_t id, const std::string& name,
                                game::SeasonalAchievementEventType type) {
  auto& et = pack.Add(id, name, {game::Achievement, game::SeasonalAchievement});
  auto& achievement = *et.mutable_components()->mutable_achievement();
  // Two tiers with one goal each, at scores 10 and 20, so a tier index of 2 means complete.
  for (const int score : {10, 20}) achievement.add_tiers()->add_goals()->set_score(score);
  // Adds an empty feature: the commands refuse a template without one, and one with no unlock
  // requirements counts as open.
  et.mutable_components()->mutable_feature();
  auto& season = *et.mutable_components()->mutable_seasonal_achievement();
  auto& date = *season.mutable_start_date();
  date.set_year(2024);
  date.set_month(12);
  date.set_day(1);
  date.set_type(game::DateType_Utc);
  season.set_duration_seconds(86400);
  season.set_event_type(type);
  season.set_allow_last_chance(true);
  season.set_last_chance_seconds(3600);
  season.set_last_chance_coin_cost(CoinCost);
  // Counted from the season's end, so the extension is on sale up to and including SeasonEnd plus
  // two days.
  season.set_last_chance_allowance_days(2);
  return et;
}

TestContentPack Pack() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1000000);
  AddSeason(pack, TrackEt, "e_season_track", game::SeasonalAchievementEventType_Achievement);
  AddSeason(pack, BoardEt, "e_season_board", game::SeasonalAchievementEventType_Leaderboard);
  *AddSeason(pack, LockedEt, "e_season_locked", game::SeasonalAchievementEventType_Achievement)
       .mutable_components()
       ->mutable_feature()
       ->mutable_requirements()
       ->add_unlock() = TestResources::Check(game::FlagRequirement, game::GreaterThanOrEqualTo, 1, LockFlag);
  AddSeason(pack, NoChanceEt, "e_season_no_chance", game::SeasonalAchievementEventType_Achievement)
      .mutable_components()
      ->mutable_seasonal_achievement()
      ->set_allow_last_chance(false);
  return pack;
}

class SeasonalAchievementCommandsTest : public ::testing::Test {
 public:
  // The bed is built from the pack first, then its registry learns the achievement commands, so
  // that Execute can run them.
  SeasonalAchievementCommandsTest() : bed(Pack()) { AchievementCommands::Register(bed.Registry); }

  // The clock must be set before Execute, since the time the command works with comes from it.
  game::PlayerCommandResult At(DateTime now, game::PlayerCommand command) {
    bed.Time.Set(now);
    return bed.Execute(std::move(command));
  }
  // A failed ASSERT_TRUE leaves only this helper and marks the test as failed; the calling test
  // goes on. The default event id suits achievement seasons, but a leaderboard needs a positive
  // one.
  void Activate(std::int32_t etid, DateTime now = SeasonStart, std::int64_t eventId = -1) {
    ASSERT_TRUE(At(now, ActivateSeasonalAchievementCommand::Create(etid, eventId, 2024)).successful());
  }
  // Creates an empty record when there is none, so a test for absence has to ask the map with
  // contains instead.
  game::AchievementState& State(std::int32_t etid) { return (*bed.Record().mutable_achievement_states())[etid]; }
  std::int32_t Coins() { return bed.Player().GetResourceValue(KnownETs::Coins, SeasonEnd, true); }
  // Writes the balance directly, without going through a grant.
  void SetCoins(std::int32_t coins) { (*bed.Record().mutable_wallet())[KnownETs::Coins] = coins; }

  PlayerTestBed bed;
};

TEST_F(SeasonalAchievementCommandsTest, ActivationRefusalsLeaveTheRecordAsItWas) {
  struct Case {
    std::string name;
    std::function<void(SeasonalAchievementCommandsTest&)> arrange;
    std::int32_t etid;
    std::int64_t eventId;
    DateTime now;
    std::string error;
  };
  // A null arrange means that no season is active. The times sit on the edges of the window: its
  // exact end and one second before its start are refused, and a season still blocks a new one in
  // its last second.
  const Case cases[] = {
      {"unknown template", nullptr, 9999, -1, SeasonStart, "null components on seasonal et"},
      {"feature locked", nullptr, LockedEt, -1, SeasonStart, "seasonal et didnt pass unlock feature reqs"},
      {"leaderboard without event", nullptr, BoardEt, 0, SeasonStart, "invalid seasonal leaderboard event instance id"},
      {"leaderboard negative event", nullptr, BoardEt, -1, SeasonStart,
       "invalid seasonal leaderboard event instance id"},
      {"at the window's exact end", nullptr, TrackEt, -1, SeasonEnd,
       "current time not in date range for seasonal achievement"},
      {"before the window", nullptr, TrackEt, -1, SeasonStart.AddSeconds(-1),
       "current time not in date range for seasonal achievement"},
      {"a season still running, same template", [](auto& t) { t.Activate(TrackEt); }, TrackEt, -1,
       SeasonEnd.AddSeconds(-1), "already has active seasonal achievement"},
      {"a season still running, another template", [](auto& t) { t.Activate(TrackEt); }, BoardEt, 7,
       SeasonStart.AddHours(1), "already has active seasonal achievement"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a season activated by an earlier case would refuse a later one for the wrong
    // reason.
    bed.Record().clear_seasonal_achievement_state();
    if (c.arrange) c.arrange(*this);
    // Taken after arrange, so the activation made there does not count as a change.
    const std::string before = bed.Record().SerializeAsString();
    const auto result = At(c.now, ActivateSeasonalAchievementCommand::Create(c.etid, c.eventId, 2024));
    EXPECT_FALSE(result.successful());
    EXPECT_EQ(result.error_message(), c.error);
    EXPECT_EQ(bed.Record().SerializeAsString(), before);
  }
}

TEST_F(SeasonalAchievementCommandsTest, ActivationStartsAtTheFirstSecondAndReplacesAnEndedSeason) {
  // Earlier progress, put there so that the activation has something to erase.
  State(TrackEt).set_score(7);
  Activate(TrackEt, SeasonStart);
  const auto& seasonal = bed.Record().seasonal_achievement_state();
  EXPECT_EQ(seasonal.active_state().etid(), TrackEt);
  EXPECT_EQ(seasonal.active_state().start_date_year(), 2024);
  EXPECT_TRUE(seasonal.leaderboards().empty());
  // The new season's progress starts from nothing.
  EXPECT_FALSE(bed.Record().achievement_states().contains(TrackEt));

  // Once ended, the recorded season blocks nothing (the window check then refuses the date).
  State(TrackEt).set_score(3);
  // The message tells the two checks apart: at the exact end the recorded season no longer blocks,
  // so the refusal comes from the window.
  const auto late = At(SeasonEnd, ActivateSeasonalAchievementCommand::Create(TrackEt, -1, 2024));
  EXPECT_EQ(late.error_message(), "current time not in date range for seasonal achievement");
  // Moves the recorded season to 2023, where it ended on 2 December, so the 2024 season can be
  // activated two hours after its start.
  bed.Record().mutable_seasonal_achievement_state()->mutable_active_state()->set_start_date_year(2023);
  Activate(TrackEt, SeasonStart.AddHours(2));
  EXPECT_FALSE(bed.Record().achievement_states().contains(TrackEt));
}

TEST_F(SeasonalAchievementCommandsTest, ReactivatingALeaderboardResetsItsRecordAndKeepsProgress) {
  Activate(BoardEt, SeasonStart, 77);
  auto& board = (*bed.Record().mutable_seasonal_achievement_state()->mutable_leaderboards())[BoardEt];
  EXPECT_EQ(board.event_instance_id(), 77);
  // Marks the old entry by hand, so the second activation has a flag and a time to wipe.
  board.set_is_rewarded(true);
  *board.mutable_last_autopopped() = game::ToTimestamp(SeasonStart);
  State(BoardEt).set_score(12);
  // The season of the year before has ended, so a new start is not blocked.
  bed.Record().mutable_seasonal_achievement_state()->mutable_active_state()->set_start_date_year(2023);
  // The new event id, 78 after 77, shows that the entry was replaced and not kept.
  Activate(BoardEt, SeasonStart.AddHours(3), 78);
  const auto& fresh = bed.Record().seasonal_achievement_state().leaderboards().at(BoardEt);
  EXPECT_EQ(fresh.event_instance_id(), 78);
  EXPECT_FALSE(fresh.is_rewarded());
  EXPECT_FALSE(fresh.has_last_autopopped());
  // The score outlives the new start, unlike that of an achievement season, which is erased.
  EXPECT_EQ(bed.Record().achievement_states().at(BoardEt).score(), 12);
}

TEST_F(SeasonalAchievementCommandsTest, TheExtensionRefusesInOrderAndChargesNothingWhenRefused) {
  struct Case {
    std::string name;
    std::function<void(SeasonalAchievementCommandsTest&)> arrange;
    std::int32_t etid;
    DateTime now;
    std::string error;
  };
  // A function that does nothing, not null, because the loop below calls arrange without testing
  // it.
  const auto none = [](auto&) {};
  // Each case breaks one condition of a purchase that would otherwise go through: the season has
  // ended, there is some progress and the coins are exact. The times miss by one second, before
  // the season's end and after the two-day allowance.
  const Case cases[] = {
      {"another etid", none, BoardEt, SeasonEnd, "no active seasonal achievement or mismatched seasonal etid"},
      {"not ended", none, TrackEt, SeasonEnd.AddSeconds(-1),
       "active seasonal achievement not ended yet, cannot extend"},
      {"past the allowance", none, TrackEt, SeasonEnd.AddDays(2).AddSeconds(1),
       "cannot extend acheievement past allowance end time"},
      {"no record", [](auto& t) { t.bed.Record().mutable_achievement_states()->erase(TrackEt); }, TrackEt, SeasonEnd,
       "no achievement state for seasonal achievement"},
      {"already extended", [](auto& t) { t.State(TrackEt).set_seasonal_did_extend(true); }, TrackEt, SeasonEnd,
       "already extended seasonal achievement"},
      {"no progress", [](auto& t) { t.State(TrackEt).set_score(0); }, TrackEt, SeasonEnd,
       "seasonal achievement has no progress made"},
      {"complete", [](auto& t) { t.State(TrackEt).set_tier_index(2); }, TrackEt, SeasonEnd,
       "seasonal achievement already completed"},
      {"one coin short", [](auto& t) { t.SetCoins(CoinCost - 1); }, TrackEt, SeasonEnd,
       "player cannot afford last chance coin cost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bed.Record().clear_seasonal_achievement_state();
    bed.Record().clear_achievement_states();
    Activate(TrackEt);
    // Has to follow Activate, which erases this achievement's record.
    State(TrackEt).set_score(5);
    SetCoins(CoinCost);
    // Runs last, so that a case can undo part of the setup above.
    c.arrange(*this);
    const std::string before = bed.Record().SerializeAsString();
    const auto result = At(c.now, ExtendSeasonalAchievementCommand::Create(c.etid));
    EXPECT_EQ(result.error_message(), c.error);
    // The wallet is part of the record, so equality also shows that no coin was taken.
    EXPECT_EQ(bed.Record().SerializeAsString(), before);
  }

  // Kept out of the table because the loop activates TrackEt. The wallet still holds 49 coins from
  // the last case, one short of the price, so the message also shows that the ban on a last chance
  // is reported ahead of the cost.
  bed.Record().clear_seasonal_achievement_state();
  Activate(NoChanceEt);
  State(NoChanceEt).set_score(5);
  EXPECT_EQ(At(SeasonEnd, ExtendSeasonalAchievementCommand::Create(NoChanceEt)).error_message(),
            "last chance not allowed on this seasonal achievement");
}

TEST_F(SeasonalAchievementCommandsTest, TheExactCoinsBuyTheLastChanceOnceFromTheSeasonsEnd) {
  Activate(TrackEt);
  auto& state = State(TrackEt);
  // A finished first tier counts as progress even at score 0; the refused case without progress
  // had score 0 at tier index 0.
  state.set_score(0);
  state.set_tier_index(1);
  SetCoins(CoinCost);
  const DateTime when = SeasonEnd.AddDays(2);  // the allowance's last moment
  ASSERT_TRUE(At(when, ExtendSeasonalAchievementCommand::Create(TrackEt)).successful());
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(State(TrackEt).seasonal_did_extend());
  // The extra hour runs from the purchase, here two days after the season's end, so a late buyer
  // still gets all of it.
  EXPECT_EQ(game::ToDateTime(State(TrackEt).seasonal_extended_end_timestamp()), when.AddSeconds(3600));
  // Refilled so that the second refusal can come only from the earlier extension and not from an
  // empty wallet.
  SetCoins(CoinCost);
  EXPECT_EQ(At(when, ExtendSeasonalAchievementCommand::Create(TrackEt)).error_message(),
            "already extended seasonal achievement");
  EXPECT_EQ(Coins(), CoinCost);
}

TEST_F(SeasonalAchievementCommandsTest, TheLeaderboardCommandRecordsPopUpsAndRewards) {
  // No season is active yet, so there is no entry to stamp, and the message names the etid that
  // was asked for.
  EXPECT_EQ(
      At(SeasonStart, SeasonalLeaderboardCommand::Create(game::SeasonalLeaderboardCommandType_AutoPop, BoardEt, {}))
          .error_message(),
      "seasonal achievemtn leaderboard state missing etid 9202");
  Activate(BoardEt, SeasonStart, 5);
  // Needs the activation above, because a missing entry is refused before the type is looked at.
  EXPECT_EQ(At(SeasonStart, SeasonalLeaderboardCommand::Create(game::SeasonalLeaderboardCommandType_Unset, BoardEt, {}))
                .error_message(),
            "unset command type");
  // Differs from the season's start, so the check below shows that the stamp is the time of the
  // command.
  const DateTime popped = SeasonStart.AddHours(5);
  ASSERT_TRUE(At(popped, SeasonalLeaderboardCommand::Create(game::SeasonalLeaderboardCommandType_AutoPop, BoardEt, {}))
                  .successful());
  const auto& board = bed.Record().seasonal_achievement_state().leaderboards().at(BoardEt);
  EXPECT_EQ(game::ToDateTime(board.last_autopopped()), popped);
  EXPECT_FALSE(board.is_rewarded());

  SetCoins(0);
  // With no rewards the command needs no grant manager: it sets the flag and the coins stay at 0.
  ASSERT_TRUE(
      At(SeasonEnd, SeasonalLeaderboardCommand::Create(game::SeasonalLeaderboardCommandType_Rewarded, BoardEt, {}))
          .successful());
  EXPECT_TRUE(bed.Record().seasonal_achievement_state().leaderboards().at(BoardEt).is_rewarded());
  EXPECT_EQ(Coins(), 0);
}

TEST_F(SeasonalAchievementCommandsTest, TheLeaderboardRewardIsPaidOnceAndARepeatAnswersSuccess) {
  Activate(BoardEt, SeasonStart, 5);
  SetCoins(0);
  // The same command is sent twice below, as a repeated request would be.
  const auto reward = SeasonalLeaderboardCommand::Create(game::SeasonalLeaderboardCommandType_Rewarded, BoardEt,
                                                         {TestResources::ResourceGrant(KnownETs::Coins, 40)});
  ASSERT_TRUE(At(SeasonEnd, reward).successful());
  EXPECT_EQ(Coins(), 40);
  EXPECT_TRUE(bed.Record().seasonal_achievement_state().leaderboards().at(BoardEt).is_rewarded());
  const std::string paid = bed.Record().SerializeAsString();
  // Sent an hour later, so a repeat that wrote its own time into the record would show in the
  // comparison with the paid state.
  ASSERT_TRUE(At(SeasonEnd.AddHours(1), reward).successful());
  EXPECT_EQ(Coins(), 40);
  EXPECT_EQ(bed.Record().SerializeAsString(), paid);
}

}  // namespace
}  // namespace Vevidu::Game
