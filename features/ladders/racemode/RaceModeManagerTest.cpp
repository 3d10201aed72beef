/*
 * Tests how a race round is chosen, started, scored, claimed and replaced, by running the race
 * commands against a player's record on a test bed whose clock the tests set by hand. The fixture
 * ties the bed, the bot pool and the manager together: a command changes the record, and the
 * manager then works out config, tier and round state from the record, the flags and the clock.
 * Because the state follows from the clock, the order of clock moves and commands matters inside a
 * test. Goals, payouts and round lengths come from the two configs that Pack builds.
 */
#include "features/ladders/racemode/RaceModeManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "common/time/DateTimeExtensions.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLogSink.h"
#include "features/ladders/racemode/RaceModeCommands.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {
namespace {

using State = game::RaceModeState;

constexpr std::int64_t T = 1767571200;  // a Monday, 00:00 UTC
constexpr std::int64_t Minute = 60;
constexpr std::int64_t Hour = 3600;
constexpr std::int64_t Day = 86400;
constexpr const char* VipFlag = "race_vip";
constexpr const char* BannedFlag = "race_banned";

// Tiers are appended, so the order of the calls in Pack fixes the tier indexes that the tests
// expect.
void AddTier(game::RaceModeConfig& config, std::int32_t goal, std::int32_t coins) {
  auto& tier = *config.add_tiers();
  tier.set_goal(goal);
  *tier.add_rewards() = TestResources::ResourceGrant(KnownETs::Coins, coins);
}

// Config 0 "sprint": for flagged players, two days every week from T, goal 20
// then 30 at 3 minutes a point, rounds of an hour. Config 1 "classic": always
// unless banned, goals 10, 15, 25 at 2 minutes a point, rounds of two hours.
TestContentPack Pack() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 100000);
  auto& components = *pack.Add(KnownETs::FeatureRaceMode, "e_FeatureRaceMode", {game::Feature}).mutable_components();
  components.mutable_feature();
  auto& race = *components.mutable_race_mode();
  auto& sprint = *race.add_configs();
  sprint.set_id("sprint");
  *sprint.add_requirements() = TestResources::Check(game::FlagRequirement, game::GreaterThanOrEqualTo, 1, VipFlag);
  sprint.set_round_duration(static_cast<std::int32_t>(Hour));
  sprint.set_mins_per_goal(3);
  // The windows repeat in both directions from T: T to T + 2 days, T + 7 to T + 9 days, and also T
  // - 7 to T - 5 days.
  sprint.mutable_schedule()->set_start_time(T);
  sprint.mutable_schedule()->set_duration(2 * Day);
  sprint.mutable_schedule()->set_recur_duration(7 * Day);
  AddTier(sprint, 20, 100);
  AddTier(sprint, 30, 200);
  // Classic has no schedule, so only its flag requirement can rule it out. It comes second, so it
  // is chosen when sprint does not apply.
  auto& classic = *race.add_configs();
  classic.set_id("classic");
  *classic.add_requirements() = TestResources::Check(game::FlagRequirement, game::LessThan, 1, BannedFlag);
  classic.set_round_duration(static_cast<std::int32_t>(2 * Hour));
  classic.set_mins_per_goal(2);
  AddTier(classic, 10, 50);
  AddTier(classic, 15, 75);
  AddTier(classic, 25, 125);
  return pack;
}

// More ids than the four a round takes, so that a draw has to choose among them.
const std::vector<std::int64_t> TenBots = {107, 142, 113, 199, 220, 301, 415, 508, 666, 777};

// Joins a player record, a settable clock and a manager that reads its bots from `pool`. Without
// further setup a test runs on classic's first tier: goal 10, 50 coins, rounds of two hours.
class RaceModeManagerTest : public ::testing::Test {
 protected:
  RaceModeManagerTest() {
    // The commands get the manager through this callback. It can refer to `manager` here because
    // the members are built before the constructor's body runs.
    RaceModeCommands::Register(bed.Registry, [this]() -> RaceModeManager& { return manager; });
    // Monday noon lies inside the sprint window, but no VIP flag is set, so classic applies until
    // a test sets one.
    At(Day / 2);
  }

  // Offsets may be negative, which is how a test reaches the window before T.
  void At(std::int64_t secondsFromT) { bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(T + secondsFromT)); }
  void SetFlag(const char* flag, bool on) {
    if (on) {
      (*bed.Record().mutable_flags())[flag] = 1;
    } else {
      // Off means that the entry is gone, not stored as 0, so the requirements are also tested
      // against a missing flag.
      bed.Record().mutable_flags()->erase(flag);
    }
  }
  // A win prepared on the record, without the matches that would earn it.
  void Win() {
    // The goal comes from the tier the stored record names, so this works for either config. A
    // round must have been started first, as a score without start and end times does not count as
    // a win.
    State& stored = *bed.Record().mutable_race_mode_state();
    stored.set_score(manager.Round(stored).GetGoalScore());
  }
  // Worked out anew at each call, so the answer can change after At() although the record has not.
  State::RoundState RoundState() { return manager.Round().GetRoundState(); }
  // Gives work queued on the loop several turns to finish, such as the flag that remembers a shown
  // win.
  void Pump() {
    for (int i = 0; i < 10; ++i) bed.Loop.Pump();
  }

  PlayerTestBed bed{Pack()};
  std::vector<std::int64_t> pool = TenBots;
  // The callback reads `pool` when it is called, so a test can swap the bots after the manager has
  // been built. `pool` is declared before the manager and so outlives it.
  RaceModeManager manager{[this] { return pool; }};
};

// The first config whose requirements and schedule both hold wins. The window's end is inclusive:
// T + 2 days still gives sprint, one second more gives classic. T + 8 days is one day into the
// window that opens at T + 7, and T - 6 days is one day into the one that opened at T - 7.
TEST_F(RaceModeManagerTest, ConfigChoiceFollowsRequirementsAndTheWeeklyWindow) {
  const struct {
    const char* name;
    std::int64_t at;
    bool vip;
    bool banned;
    std::int32_t index;
  } cases[] = {
      {"inside the window", Day, true, false, 0},
      {"at the window's end", 2 * Day, true, false, 0},
      {"a second after it", 2 * Day + 1, true, false, 1},
      {"T + 3 days", 3 * Day, true, false, 1},
      {"T + 8 days, the next window", 8 * Day, true, false, 0},
      {"T - 6 days, the earlier window", -6 * Day, true, false, 0},
      {"T - 4 days, after the earlier window", -4 * Day, true, false, 1},
      {"the first config's requirement fails", Day, false, false, 1},
      {"both configs apply: the first", 7 * Day, true, false, 0},
      {"no config applies", 3 * Day, true, true, -1},
  };
  // No round is started here, so the config is free to follow the clock and the flags from row to
  // row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    At(c.at);
    SetFlag(VipFlag, c.vip);
    SetFlag(BannedFlag, c.banned);
    EXPECT_EQ(manager.GetConfigIndex(), c.index);
    EXPECT_EQ(manager.GetState().config_index(), c.index);
    // An index of -1 means that no config applies. GetConfig() still returns sprint then, so
    // IsActive() is what tells the two cases apart.
    EXPECT_EQ(manager.IsActive(), c.index >= 0);
    // Without an applying config the first one stands in.
    EXPECT_EQ(manager.GetConfig()->id(), c.index == 1 ? "classic" : "sprint");
  }
}

// Run on classic, so the end is two hours after the start. A pool smaller than four is used up
// without repeats, and an empty one still gives a running round.
TEST_F(RaceModeManagerTest, ARoundStartDrawsUpToFourBotsFromItsStart) {
  const struct {
    const char* name;
    std::vector<std::int64_t> pool;
    std::size_t bots;
  } cases[] = {
      {"ten in the pool", TenBots, 4},
      {"two in the pool", {501, 502}, 2},
      {"no bots", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pool = c.pool;
    // Dropping the last row's round lets the next start draw again; a running round would be kept.
    bed.Record().clear_race_mode_state();
    // Plants the mark of an earlier round's shown win, so that the check below proves the start
    // removes it.
    bed.Record().mutable_flags()->insert({RaceModeManager::MatchEndLastFlag, 1});
    ASSERT_TRUE(bed.Run(RaceModeStartRoundCommand::Create()).successful());
    const State& stored = bed.Record().race_mode_state();
    EXPECT_EQ(game::ToDateTime(stored.started_at()), bed.Time.GameTime());
    EXPECT_EQ(game::ToDateTime(stored.ends_at()), bed.Time.GameTime().AddHours(2));
    const std::vector<std::int64_t> bots(stored.bot_ids().begin(), stored.bot_ids().end());
    EXPECT_EQ(bots.size(), c.bots);
    // A set drops duplicates, so equal sizes mean that the ids are all different.
    EXPECT_EQ(std::set<std::int64_t>(bots.begin(), bots.end()).size(), bots.size()) << "a bot drawn twice";
    for (const std::int64_t bot : bots) EXPECT_NE(std::find(c.pool.begin(), c.pool.end(), bot), c.pool.end());
    EXPECT_EQ(bed.Record().flags().count(RaceModeManager::MatchEndLastFlag), 0U);
    // Holds without bots too: the goal of 10 at 2 minutes a point puts the losing moment well
    // after the start.
    EXPECT_EQ(RoundState(), State::Active);
  }
}

// The draw depends on the start time alone here, as pool and config stay the same. Repeating a
// start must repeat its bots, in the same order.
TEST_F(RaceModeManagerTest, TheSameStartDrawsTheSameBots) {
  const auto drawAt = [this](std::int64_t ticksIntoSecond) {
    // The starts share T + Day and differ only in the added ticks, so the draw has to take in that
    // finer part of the time.
    bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(T + Day).AddTicks(ticksIntoSecond));
    bed.Record().clear_race_mode_state();
    bed.Run(RaceModeStartRoundCommand::Create());
    const auto& ids = bed.Record().race_mode_state().bot_ids();
    return std::vector<std::int64_t>(ids.begin(), ids.end());
  };
  const std::vector<std::int64_t> first = drawAt(1234500);
  EXPECT_EQ(drawAt(1234500), first);
  EXPECT_NE(drawAt(6543200), first);
}

// One player's story, in which each row builds on the record left by the rows before it, so rows
// cannot be reordered or dropped alone. The VIP flag stays on, so the window alone decides which
// config applies: classic from day 3, sprint from day 7 to day 9, then classic again. A running
// round or an unclaimed win holds its config until it is over or claimed.
TEST_F(RaceModeManagerTest, RoundsClaimsAndConfigChangesOnTheClock) {
  enum class Do { Nothing, Start, Win, Claim };
  const struct {
    const char* name;
    std::int64_t at;
    Do action;
    std::int32_t config;
    std::int32_t tier;
    State::RoundState state;
    // The running total, not the row's payout: 50 and 75 from classic's first two tiers give 125,
    // then sprint's 100 and 200 give 225 and 425.
    std::int32_t coins;
  } steps[] = {
      {"no round yet, the window closed", 3 * Day, Do::Nothing, 1, 0, State::NotStarted, 0},
      {"a start", 3 * Day, Do::Start, 1, 0, State::Active, 0},
      {"a win", 3 * Day + 10 * Minute, Do::Win, 1, 0, State::OverWon, 0},
      {"the claim pays the tier and moves on", 3 * Day + 11 * Minute, Do::Claim, 1, 1, State::NotStarted, 50},
      {"a second claim pays nothing", 3 * Day + 12 * Minute, Do::Claim, 1, 1, State::NotStarted, 50},
      {"the next tier's round", 3 * Day + Hour, Do::Start, 1, 1, State::Active, 50},
      {"a claim while it runs pays nothing", 3 * Day + Hour, Do::Claim, 1, 1, State::Active, 50},
      // Goal 15 at 2 minutes a point: the bot wins within 39 minutes.
      {"the bot wins", 3 * Day + 2 * Hour, Do::Nothing, 1, 1, State::OverLost, 50},
      {"a lost round pays nothing", 3 * Day + 2 * Hour, Do::Claim, 1, 1, State::OverLost, 50},
      {"a start after a loss keeps the tier", 3 * Day + 3 * Hour, Do::Start, 1, 1, State::Active, 50},
      {"a win", 3 * Day + 3 * Hour, Do::Win, 1, 1, State::OverWon, 50},
      {"the unclaimed win survives the config change", 7 * Day, Do::Nothing, 1, 1, State::OverWon, 50},
      {"its claim pays its own tier; the new config starts at 0", 7 * Day, Do::Claim, 0, 0, State::NotStarted, 125},
      {"a round of the new config", 7 * Day + Hour, Do::Start, 0, 0, State::Active, 125},
      {"a win", 7 * Day + Hour, Do::Win, 0, 0, State::OverWon, 125},
      {"claimed", 7 * Day + Hour, Do::Claim, 0, 1, State::NotStarted, 225},
      {"the last tier's round", 7 * Day + 2 * Hour, Do::Start, 0, 1, State::Active, 225},
      {"a win", 7 * Day + 2 * Hour, Do::Win, 0, 1, State::OverWon, 225},
      {"the claim wraps to the first tier", 7 * Day + 2 * Hour, Do::Claim, 0, 0, State::NotStarted, 425},
      {"a round near the window's end", 9 * Day - 10 * Minute, Do::Start, 0, 0, State::Active, 425},
      {"the running round outlives its window", 9 * Day + 10 * Minute, Do::Nothing, 0, 0, State::Active, 425},
      {"once over, the applying config's first tier", 9 * Day + 2 * Hour, Do::Nothing, 1, 0, State::NotStarted, 425},
  };
  SetFlag(VipFlag, true);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    // The clock moves before the action, so the command already sees the config and the round
    // state of the new time.
    At(step.at);
    switch (step.action) {
      case Do::Nothing: break;
      case Do::Start: ASSERT_TRUE(bed.Run(RaceModeStartRoundCommand::Create()).successful()); break;
      case Do::Win: Win(); break;
      // A claim that pays nothing still succeeds, so the coins below are what tells a paid claim
      // from an empty one.
      case Do::Claim: ASSERT_TRUE(bed.Run(RaceModeClaimRewardsCommand::Create()).successful()); break;
    }
    // The last row shows why this reads through the manager: it reports classic, while the stored
    // record still holds the finished sprint round.
    const State current = manager.GetState();
    EXPECT_EQ(current.config_index(), step.config);
    EXPECT_EQ(current.tier_index(), step.tier);
    EXPECT_EQ(RoundState(), step.state);
    EXPECT_EQ(bed.Player().GetCoins(), step.coins);
  }
  // Reading gave a fresh record without saving it.
  EXPECT_EQ(bed.Record().race_mode_state().config_index(), 0);
  // Still the round started ten minutes before the window's end. Only a command may replace it.
  EXPECT_TRUE(bed.Record().race_mode_state().has_started_at());
}

// A second start must leave the record alone in two cases, while the round runs and while its win
// is unclaimed. The command then succeeds and only logs.
TEST_F(RaceModeManagerTest, AStartKeepsARunningRoundAndAnUnclaimedWin) {
  bed.Run(RaceModeStartRoundCommand::Create());
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won ? "a won, unclaimed round" : "a running round");
    if (won) Win();
    // With the clock moved on, a round wrongly started anew would have another start time and fail
    // the comparison.
    bed.Time.Advance(Common::TimeSpan::FromMinutes(1));
    // The serialized bytes cover the whole record, including times, bots and score.
    const std::string before = bed.Record().race_mode_state().SerializeAsString();
    Engine::TestLogSink log;
    EXPECT_TRUE(bed.Run(RaceModeStartRoundCommand::Create()).successful());
    EXPECT_EQ(bed.Record().race_mode_state().SerializeAsString(), before);
    EXPECT_EQ(log.Matching("A race round is running or unclaimed").size(), 1U);
  }
  // Claiming ends the protection. The win pays classic's first tier, and the next start may then
  // replace the record.
  ASSERT_TRUE(bed.Run(RaceModeClaimRewardsCommand::Create()).successful());
  EXPECT_EQ(bed.Player().GetCoins(), 50) << "the kept win still pays";
  EXPECT_TRUE(bed.Run(RaceModeStartRoundCommand::Create()).successful());
  EXPECT_EQ(RoundState(), State::Active) << "a claimed round gives way";
}

// Three claims, one event: the first comes while the round still runs, the second pays 50 coins,
// and the third finds the win already claimed.
TEST_F(RaceModeManagerTest, AClaimRaisesItsEventOnlyWhenItPays) {
  struct Recorder {
    int claims = 0;
    void OnModel(game::ModelEvent&) { ++claims; }
  } recorder;
  // Must come before the commands, or an event raised too early by the first claim would go
  // unnoticed.
  game::SubscribeRaceModeRewardsClaimedModelEvent(bed.Player(), ModelEventCallback(&recorder, &Recorder::OnModel));
  bed.Run(RaceModeStartRoundCommand::Create());
  bed.Run(RaceModeClaimRewardsCommand::Create());
  EXPECT_EQ(recorder.claims, 0);
  Win();
  bed.Run(RaceModeClaimRewardsCommand::Create());
  bed.Run(RaceModeClaimRewardsCommand::Create());
  EXPECT_EQ(recorder.claims, 1);
  EXPECT_EQ(bed.Player().GetCoins(), 50);
}

// Saving bot scores and reporting a score succeed without changing the record, while the logged
// finish is stored. What the data commands may still write is the fresh record that replaces a
// finished round.
TEST_F(RaceModeManagerTest, TheDataCommandsStoreNothingButTheFreshRecord) {
  bed.Run(RaceModeStartRoundCommand::Create());
  // A copy, since a reference into the record would change along with it and make the comparison
  // meaningless.
  const State started = bed.Record().race_mode_state();
  ASSERT_TRUE(bed.Run(RaceModeSaveBotScoresCommand::Create({3, 4}, 5)).successful());
  ASSERT_TRUE(bed.Run(RaceModeScoreCommand::Create(7)).successful());
  EXPECT_EQ(bed.Record().race_mode_state().SerializeAsString(), started.SerializeAsString());
  ASSERT_TRUE(bed.Run(RaceModeLoggedFinishCommand::Create()).successful());
  EXPECT_TRUE(bed.Record().race_mode_state().logged_finish());

  // A finished round of a config that no longer applies gives way to a fresh record.
  At(Day / 2 + 3 * Hour);
  // The two-hour round began at noon and it is now 15:00, so it is over. With the flag set, sprint
  // applies, and the next command stores a record with its index 0.
  SetFlag(VipFlag, true);
  ASSERT_TRUE(bed.Run(RaceModeSaveBotScoresCommand::Create({}, 0)).successful());
  EXPECT_EQ(bed.Record().race_mode_state().config_index(), 0);
  EXPECT_FALSE(bed.Record().race_mode_state().has_started_at());
}

// Setting 6 and adding 3 gives 9 with 6 kept as the previous score, the value from which a
// match-end display can start. One more point reaches classic's goal of 10 and wins the round.
TEST_F(RaceModeManagerTest, TheScoreOperationsKeepThePreviousScore) {
  bed.Run(RaceModeStartRoundCommand::Create());
  manager.SetScore(bed.Player(), 6);
  manager.IncScore(bed.Player(), 3);
  EXPECT_EQ(bed.Record().race_mode_state().score(), 9);
  EXPECT_EQ(bed.Record().race_mode_state().prev_score(), 6);
  manager.IncScore(bed.Player(), 1);
  EXPECT_EQ(RoundState(), State::OverWon);
}

// A local match, a match on the service without its game state yet, and one with it.
struct KindsOfMatch {
  // The local match also gets a game state, so that being local is the only thing that can rule it
  // out. It points at this object's own `localRecord`, so a copy of the object would still point
  // into the first one.
  KindsOfMatch() {
    local.LocalMatch = &localRecord;
    local.SetDeserializedGameState(game::MatchGameState());
    online.SetDeserializedGameState(game::MatchGameState());
  }
  game::LocalMatch localRecord;
  Services::Social::Match local;
  Services::Social::Match withoutState;
  Services::Social::Match online;
};

// The win may be shown at one match end only. The first true answer after the win leads to a
// stored flag, and the start of the next round clears it.
TEST_F(RaceModeManagerTest, MatchEndProgressForOnlineMatchesWhileRunningAndOnceAfterTheWin) {
  KindsOfMatch matches;
  Services::Social::Match& localMatch = matches.local;
  Services::Social::Match& withoutState = matches.withoutState;
  Services::Social::Match& online = matches.online;

  EXPECT_FALSE(manager.ShowMatchEndProgress(online)) << "no round";
  bed.Run(RaceModeStartRoundCommand::Create());
  EXPECT_FALSE(manager.ShowMatchEndProgress(localMatch));
  EXPECT_FALSE(manager.ShowMatchEndProgress(withoutState));
  EXPECT_TRUE(manager.ShowMatchEndProgress(online));
  Win();
  EXPECT_TRUE(manager.ShowMatchEndProgress(online));
  // The flag is not written within the call itself but by work on the loop, so the loop has to run
  // before it can be read.
  Pump();
  EXPECT_EQ(bed.Player().GetFlag(RaceModeManager::MatchEndLastFlag, 0), 1);
  EXPECT_FALSE(manager.ShowMatchEndProgress(online));
  bed.Run(RaceModeClaimRewardsCommand::Create());
  bed.Run(RaceModeStartRoundCommand::Create());
  Win();
  EXPECT_TRUE(manager.ShowMatchEndProgress(online)) << "the next round's win shows again";
}

// Points count only for an online match with its game state and only while the round is active. A
// won round and a lost one both refuse them.
TEST_F(RaceModeManagerTest, AnOnlineMatchResolvedWhileTheRoundRunsAddsItsRacePoints) {
  KindsOfMatch matches;
  Services::Social::Match& localMatch = matches.local;
  Services::Social::Match& withoutState = matches.withoutState;
  Services::Social::Match& online = matches.online;

  manager.AddMatchScore(bed.Player(), online, true, false);
  EXPECT_EQ(bed.Record().race_mode_state().score(), 0) << "no round runs";
  bed.Run(RaceModeStartRoundCommand::Create());
  const struct {
    const char* name;
    // References, so the rows use the very matches set up above rather than copies.
    const Services::Social::Match& match;
    bool won;
    bool draw;
    std::int32_t points;
  } cases[] = {
      {"a won online match", online, true, false, RaceModeManager::WinPoints},
      {"a drawn online match", online, false, true, RaceModeManager::DrawPoints},
      {"a lost online match", online, false, false, RaceModeManager::LossPoints},
      {"a local match", localMatch, true, false, 0},
      {"a match without a game state", withoutState, true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t before = bed.Record().race_mode_state().score();
    manager.AddMatchScore(bed.Player(), c.match, c.won, c.draw);
    EXPECT_EQ(bed.Record().race_mode_state().score(), before + c.points);
    // Rows worth no points are left out, as they need not touch the previous score.
    if (c.points > 0) EXPECT_EQ(bed.Record().race_mode_state().prev_score(), before);
  }

  // Wins up to the goal win the round; a won round takes no more points.
  while (RoundState() == State::Active) manager.AddMatchScore(bed.Player(), online, true, false);
  ASSERT_EQ(RoundState(), State::OverWon);
  // Taken from the record rather than assumed to be the goal, since the last win may overshoot it.
  const std::int32_t won = bed.Record().race_mode_state().score();
  manager.AddMatchScore(bed.Player(), online, true, false);
  EXPECT_EQ(bed.Record().race_mode_state().score(), won);

  // Neither does a round the bots have won.
  bed.Run(RaceModeClaimRewardsCommand::Create());
  bed.Run(RaceModeStartRoundCommand::Create());
  // The claim moved on to the tier with goal 15, which a bot reaches within 39 minutes, so two
  // hours later the round is lost.
  At(Day / 2 + 2 * Hour);
  ASSERT_NE(RoundState(), State::Active);
  manager.AddMatchScore(bed.Player(), online, true, false);
  EXPECT_EQ(bed.Record().race_mode_state().score(), 0);
}

}  // namespace
}  // namespace Vevidu::Game
