/*
 * Runs resolutions and doubled claims through a match test bed and checks what they leave on the
 * player record, in the result and in the log. Pack supplies tunings with fixed rewards, Social
 * and Local create finished matches, and Resolve builds the command that the bed executes. The
 * plain fixture gives the bed no ranking-challenge manager, the derived one gives it the fake.
 * Because a logged id is never settled twice, tests either use fresh ids or clear the resolved log
 * before they reuse one. The leaderboard function is called directly, as a resolution does not run
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/core/TestLogSink.h"
#include "match/commands/ClaimDoubledMatchRewardsCommand.h"
#include "match/commands/ResolvedMatchCommand.h"
#include "match/play/IRaceModeScore.h"
#include "match/play/IRankingChallengeManager.h"
#include "match/testing/MatchTestBed.h"
#include "player/Player.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;
using Services::Social::Match;

constexpr std::int32_t kGems = KnownETs::PremiumCurrency;
// The second player of each social match, and so the key under which the head-to-head counts are
// expected.
constexpr std::int64_t kOpponent = 5150;

TestContentPack Pack() {
  TestContentPack pack;
  Testing::AddGlobalTuning(pack);
  TestResources::Add(pack, kGems, 0, 1'000'000);
  std::int32_t id = 1;
  // The gaps matter as much as the entries: Blitz has no tuning at all and Default has none for
  // the mode "unlisted", and the test of the tuning lookup relies on both.
  for (const auto& [format, mode] : std::vector<std::pair<std::string, std::string>>{
           {"Default", "classic"}, {"Default", "ranking_challenge"}, {"Fast", "classic"}, {"Duel", "classic"}}) {
    game::MatchTuningComponent& tuning = Testing::AddMatchTuning(pack, id++, format, mode);
    // Won: a trophy and 5 + 7 gems; lost or drawn: 2 gems.
    *tuning.add_win_rewards() = TestResources::CounterGrant("trophies", 1);
    *tuning.add_win_rewards() = TestResources::ResourceGrant(kGems, 5);
    *tuning.add_win_rewards() = TestResources::ResourceGrant(kGems, 7);
    *tuning.add_lose_rewards() = TestResources::ResourceGrant(kGems, 2);
  }
  return pack;
}

game::MatchCompletionPerformance Performance(bool won, bool drew, std::int32_t points) {
  game::MatchCompletionPerformance performance;
  performance.set_did_win(won);
  performance.set_did_draw(drew);
  performance.set_total_points_won(points);
  return performance;
}

// The opponent's side mirrors the player's: it wins only if the player neither won nor drew,
// shares a draw, and has 0 points.
game::PlayerCommand Resolve(const std::string& matchId, bool won, bool drew, std::int32_t points) {
  return ResolvedMatchCommand::Create(matchId, Performance(won, drew, points), Performance(!won && !drew, drew, 0));
}

// Today's ranking-challenge record, seven days long, under a fixed weekly event.
class FakeRankingChallenge : public IRankingChallengeManager {
 public:
  // The first call creates the state inside the record and fills it up to seven days, so indexes 0
  // to 6 exist. Later calls return the same entry with its play counts kept.
  game::RankingChallengeState* GetState(game::Player& player) override {
    game::RankingChallengeState& state = (*player.mutable_ranking_challenge_states())[WeeklyEventId];
    while (state.daily_states_size() < 7) state.add_daily_states();
    return &state;
  }
  std::int32_t GetCurrentDayIndex() override { return Day; }
  // Fixed at 0 without effect on these tests: the resolution reads the play count from the daily
  // state itself.
  std::int32_t GetCurrentDayPlayCount() const override { return 0; }
  Engine::Task<void> SetTodaysScore(std::int32_t score) override {
    BookedScores.push_back(score);
    return Engine::CompletedTask();
  }

  std::int64_t WeeklyEventId = 77;
  // Index into the daily states. A test moves it to reach another day; outside 0 to 6 the
  // resolution would find no day.
  std::int32_t Day = 2;
  std::vector<std::int32_t> BookedScores;
};

class ResolvedMatchCommandTest : public ::testing::Test {
 protected:
  // TEST_F default-constructs its fixture, so the plain one settles for no manager here and leaves
  // the flag to the derived class.
  ResolvedMatchCommandTest() : ResolvedMatchCommandTest(false) {}
  // Without the ranking challenge bound to the resolution command, that feature is absent.
  explicit ResolvedMatchCommandTest(bool withRankingChallenge)
      : bed(Pack(), withRankingChallenge ? &rankingChallenge : nullptr) {
    // Runs in the constructor body, thus after all members, the bed included, have been built.
    ServiceLocator::SetUpDefaults();
  }

  std::int64_t Me() { return bed.Record().id(); }
  std::int32_t Gems() { return bed.ActivePlayer().GetResourceValue(kGems, bed.Clock.GameTime(), true); }

  // A finished social match in the client's table, with its turn state (every
  // match has one until it is resolved).
  Match& Social(const std::string& matchId, bool botMatch = true, const std::string& format = "Default",
                std::int32_t stakes = 0) {
    auto match = std::make_unique<Match>();
    match->UniqueId = matchId;
    match->Players = {Me(), kOpponent};
    match->IsBotMatch = botMatch;
    match->FormatName = format;
    match->StakesAmount = stakes;
    match->Status = Match::MatchStatus_Complete;
    game::MatchGameState state;
    state.set_match_id(matchId);
    state.set_mode("classic");
    match->SetDeserializedGameState(std::move(state));
    // The return value is dropped: the call is made for the entry it leaves in the record's turn
    // states. Without that entry, a later count of 0 would not prove that the resolution erased
    // it.
    bed.Pellmora.GetPlayerTurnState(matchId, &bed.Record());
    // The table takes over the match; the reference lets a test change it before resolving, for
    // instance its mode or its game state.
    return bed.Matches.StoreMatch(std::move(match));
  }
  // Gives a local match the same completed status and turn state as Social gives a social one, so
  // that both kinds reach the resolution alike.
  game::LocalMatch& Local(const std::string& matchId, game::LocalMatchType type, const std::string& mode) {
    game::LocalMatch& local = bed.AddLocalMatch(matchId, mode);
    local.set_local_match_type(type);
    local.set_status(Match::MatchStatus_Complete);
    bed.Pellmora.GetPlayerTurnState(matchId, &bed.Record());
    return local;
  }
  // Reduces each grant to its type and amount, so that a whole result compares at once, order
  // included. Which resource or counter was paid is not part of the pair; the tests read the
  // balances for that.
  std::vector<std::pair<std::int32_t, std::int32_t>> Granted(const game::PlayerCommandResult& result) {
    std::vector<std::pair<std::int32_t, std::int32_t>> granted;
    for (const game::Grant& grant : result.resolved_match_result().grants()) {
      granted.emplace_back(grant.grant_type(), grant.grant_amount());
    }
    return granted;
  }
  const game::PlayerStatistics& Stats() { return bed.Record().player_stats(); }

  // Declared before the bed, because members are built in this order and destroyed in reverse: the
  // manager whose address the bed receives already exists and outlives it.
  FakeRankingChallenge rankingChallenge;
  Testing::MatchTestBed bed;
  Engine::TestLogSink log;
};

// The same fixture with the fake manager handed to the bed, so that a resolution finds a challenge
// day to read and to count in.
class ResolvedMatchWithRankingChallengeTest : public ResolvedMatchCommandTest {
 protected:
  ResolvedMatchWithRankingChallengeTest() : ResolvedMatchCommandTest(true) {}
};

// The full effect of a single win on a record without earlier matches. Each statistic is therefore
// exactly what this match put there: 300 points are at once the highest score, the average and
// today's best.
TEST_F(ResolvedMatchCommandTest, AWonClassicBotMatchPaysTheWinRewardsCountsTheMatchAndIsLogged) {
  Social("m1");
  const game::PlayerCommandResult result = bed.Run(Resolve("m1", true, false, 300));
  ASSERT_TRUE(result.successful());
  ASSERT_TRUE(result.has_resolved_match_result());
  EXPECT_EQ(Granted(result),
            (std::vector<std::pair<std::int32_t, std::int32_t>>{{game::ResourceGrant, 12}, {game::CounterGrant, 1}}))
      << "the summed resource grants first, then the others";
  EXPECT_EQ(Gems(), 12);
  EXPECT_EQ(bed.ActivePlayer().GetCounterValue("trophies"), 1);
  EXPECT_EQ(log.Matching("Executing ResolvedMatch command.").size(), 1u);

  const game::PlayerStatistics& stats = Stats();
  EXPECT_EQ(stats.games_played(), 1);
  EXPECT_EQ(stats.bot_games_played(), 1);
  EXPECT_EQ(stats.games_won(), 1);
  EXPECT_EQ(stats.bot_games_won(), 1);
  EXPECT_EQ(stats.games_lost(), 0);
  EXPECT_EQ(stats.current_win_streak(), 1);
  EXPECT_EQ(stats.highest_win_streak(), 1);
  EXPECT_EQ(stats.opponent_wins().at(kOpponent), 1);
  // The opponent gets no entry with a zero count; the map of the other outcome stays empty.
  EXPECT_TRUE(stats.opponent_losses().empty());
  EXPECT_EQ(stats.highest_score(), 300);
  EXPECT_EQ(stats.average_score(), 300);
  EXPECT_EQ(stats.highest_score_today(), 300);
  EXPECT_EQ(game::ToDateTime(stats.highest_score_today_timestamp()), bed.Clock.GameTime());
  EXPECT_EQ(bed.ActivePlayer().GetCounterValue("GamesPlayedToday"), 1);

  EXPECT_EQ(bed.Record().player_turn_states().count("m1"), 0u);
  ASSERT_EQ(bed.Record().resolved_matches_size(), 1);
  EXPECT_EQ(bed.Record().resolved_matches(0), "m1");
  EXPECT_FALSE(bed.Record().has_daily_leaderboard_state()) << "resolution leaves the leaderboard history alone";
}

// Each round starts from a streak of 4. A win makes it 5, a draw leaves it at 4 without counting
// as won or lost, and a loss sets it to 0 and moves the 4 to the previous streak. A draw pays the
// same 2 gems as a loss.
TEST_F(ResolvedMatchCommandTest, TheOutcomeDecidesTheRewardsTheStreakAndTheHeadToHeadCounts) {
  struct Case {
    const char* name;
    bool won;
    bool drew;
    std::int32_t gems;
    std::int32_t streak;
    std::int32_t previousStreak;
    std::int32_t wins;
    std::int32_t losses;
  };
  const Case cases[] = {
      {"win", true, false, 12, 5, 0, 1, 0},
      {"draw", false, true, 2, 4, 0, 0, 0},
      {"loss", false, false, 2, 0, 4, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string id = std::string("human-") + c.name;
    Social(id, false);
    game::PlayerStatistics& stats = *bed.Record().mutable_player_stats();
    // Each case gets the same start, 10 games and a streak of 4, so the expected numbers do not
    // depend on the order of the cases.
    stats.Clear();
    stats.set_games_played(10);
    stats.set_current_win_streak(4);
    stats.set_highest_win_streak(4);
    // The balance is not reset between the cases, so the reward is measured as a difference.
    const std::int32_t gemsBefore = Gems();

    ASSERT_TRUE(bed.Run(Resolve(id, c.won, c.drew, 200)).successful());
    EXPECT_EQ(Gems() - gemsBefore, c.gems);
    EXPECT_EQ(Stats().games_played(), 11);
    EXPECT_EQ(Stats().bot_games_played(), 0) << "a human opponent";
    EXPECT_EQ(Stats().bot_games_won(), 0);
    EXPECT_EQ(Stats().current_win_streak(), c.streak);
    EXPECT_EQ(Stats().highest_win_streak(), std::max(4, c.streak));
    EXPECT_EQ(Stats().prev_win_streak(), c.previousStreak);
    EXPECT_EQ(Stats().games_won(), c.wins);
    EXPECT_EQ(Stats().games_lost(), c.losses);
    EXPECT_EQ(Stats().opponent_wins().count(kOpponent), c.wins == 1 ? 1u : 0u);
    EXPECT_EQ(Stats().opponent_losses().count(kOpponent), c.losses == 1 ? 1u : 0u);
  }
  // This counter lives outside the statistics, so clearing them did not touch it: three matches
  // leave it at 3.
  EXPECT_EQ(bed.ActivePlayer().GetCounterValue("GamesPlayedToday"), 3);
}

TEST_F(ResolvedMatchCommandTest, TheRunningAverageRoundsHalvesToTheEvenNeighbour) {
  struct Case {
    std::vector<std::int32_t> scores;
    std::vector<std::int32_t> averages;
  };
  // 350.5 goes down to 350 and 4.5 to 4, but 5.5 goes up to 6, the even neighbour each time. The
  // last case shows that the average builds on the rounded one before it: (6 * 2 + 8) / 3 is 20 /
  // 3 and gives 7, whereas the plain mean of 5, 6 and 8, 19 / 3, would give 6.
  const Case cases[] = {
      {{300, 401}, {300, 350}},  // 350.5
      {{5, 6}, {5, 6}},          // 5.5
      {{5, 4}, {5, 4}},          // 4.5
      {{5, 6, 8}, {5, 6, 7}},    // 20 / 3
  };
  // Numbers the ids across all cases, since an id used again would count as a repeat and leave the
  // average untouched.
  int match = 0;
  for (const Case& c : cases) {
    // Without statistics the first score of a case is its own average.
    bed.Record().clear_player_stats();
    for (std::size_t i = 0; i < c.scores.size(); ++i) {
      const std::string id = "avg-" + std::to_string(match++);
      SCOPED_TRACE(id);
      Social(id);
      ASSERT_TRUE(bed.Run(Resolve(id, false, false, c.scores[i])).successful());
      EXPECT_EQ(Stats().average_score(), c.averages[i]);
    }
  }
}

TEST_F(ResolvedMatchCommandTest, TodaysBestStartsAgainOnAnotherCalendarDate) {
  const DateTime now = bed.Clock.GameTime();
  struct Case {
    const char* name;
    DateTime stamped;
    std::int32_t best;
    std::int32_t expected;
    bool restamped;
  };
  // Each match scores 250. On the same date the higher score stays, and beating 100 leaves the old
  // stamp in place; on another date 250 replaces even 400 and sets a new stamp. The last case has
  // the same day number as the bed's date because a leap day lies between them, so comparing the
  // day of the year alone would fail. The first two need a clock at least an hour past midnight.
  const Case cases[] = {
      {"earlier today, higher", now.AddHours(-1), 400, 400, false},
      {"earlier today, lower", now.AddHours(-1), 100, 250, false},
      {"yesterday, higher", now.AddDays(-1), 400, 250, true},
      {"same day of the year a year before", now.AddDays(-365), 400, 250, true},  // 2023-06-02, day 153
  };
  int match = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::PlayerStatistics& stats = *bed.Record().mutable_player_stats();
    stats.set_highest_score_today(c.best);
    *stats.mutable_highest_score_today_timestamp() = game::ToTimestamp(c.stamped);
    const std::string id = "best-" + std::to_string(match++);
    Social(id);
    ASSERT_TRUE(bed.Run(Resolve(id, true, false, 250)).successful());
    EXPECT_EQ(Stats().highest_score_today(), c.expected);
    EXPECT_EQ(game::ToDateTime(Stats().highest_score_today_timestamp()), c.restamped ? now : c.stamped);
  }
}

// Three of these matches are local, one has a stake and two have another format. All six have the
// mode "classic", so the mode by itself does not make a match count in the statistics.
TEST_F(ResolvedMatchCommandTest, MatchesThatAreNotClassicPayButLeaveTheStatisticsAlone) {
  Local("practice-1", game::Practice, "classic");
  Local("duel_journey", game::DuelJourney, "classic");
  Local("high_score_event", game::HighScoreEvent, "classic");
  Social("stakes", true, "Default", 1);
  Social("fast", true, "Fast");
  Social("duel", true, "Duel");
  for (const std::string id : {"practice-1", "duel_journey", "high_score_event", "stakes", "fast", "duel"}) {
    SCOPED_TRACE(id);
    const std::int32_t gemsBefore = Gems();
    const game::PlayerCommandResult result = bed.Run(Resolve(id, true, false, 280));
    ASSERT_TRUE(result.successful());
    EXPECT_EQ(Gems() - gemsBefore, 12);
    EXPECT_EQ(Granted(result).size(), 2u);
    EXPECT_EQ(bed.Record().player_turn_states().count(id), 0u);
  }
  // Stricter than comparing counts with zero: even an empty statistics message, created by a
  // mutable access alone, would fail here.
  EXPECT_FALSE(bed.Record().has_player_stats());
  EXPECT_EQ(bed.ActivePlayer().GetCounterValue("GamesPlayedToday"), 0);
  EXPECT_EQ(bed.Record().resolved_matches_size(), 6);
  EXPECT_EQ(bed.Record().local_matches().count("practice-1"), 1u) << "the local record stays";
}

// The rewards come from the tuning of the match's format and mode, else of its
// format alone; a format without one resolves with the logged stand-in, which pays nothing.
TEST_F(ResolvedMatchCommandTest, TheRewardsFollowTheTuningFoundForTheMatchOrNone) {
  struct Case {
    const char* format;
    const char* mode;
    std::int32_t gems;
    std::size_t missingTuningLines;
  };
  const std::vector<Case> cases = {
      {"Fast", "classic", 12, 0},
      {"Default", "unlisted", 12, 0},
      {"Blitz", "classic", 0, 1},
  };
  for (const Case& c : cases) {
    const std::string id = std::string(c.format) + "-" + c.mode;
    SCOPED_TRACE(id);
    // Social stores the mode "classic"; it is replaced in the stored game state before the
    // resolution looks for a tuning.
    Social(id, true, c.format).DeserializedGameState()->set_mode(c.mode);
    // Drops the lines of earlier rounds, so that the count below belongs to this match alone.
    log.Clear();
    const std::int32_t gemsBefore = Gems();
    const game::PlayerCommandResult result = bed.Run(Resolve(id, true, false, 280));
    ASSERT_TRUE(result.successful());
    EXPECT_TRUE(result.has_resolved_match_result());
    EXPECT_EQ(Gems() - gemsBefore, c.gems);
    // The log line is expected to name the format in lower case, "blitz" for "Blitz".
    EXPECT_EQ(log.Matching("Could not find MatchTuning with format:blitz").size(), c.missingTuningLines);
    EXPECT_EQ(bed.Record().player_turn_states().count(id), 0u);
  }
}

TEST_F(ResolvedMatchCommandTest, ASecondResolutionSucceedsWithoutResultAndChangesNothing) {
  Social("m1");
  ASSERT_TRUE(bed.Run(Resolve("m1", true, false, 300)).successful());
  // A copy on purpose: a reference would compare the record with itself after the second run.
  const game::Player before = bed.Record();

  const game::PlayerCommandResult again = bed.Run(Resolve("m1", true, false, 300));
  EXPECT_TRUE(again.successful());
  EXPECT_FALSE(again.has_resolved_match_result());
  EXPECT_EQ(log.Matching("Match already resolved m1").size(), 1u);
  EXPECT_EQ(Gems(), 12);
  // Comparing the serialized form also covers statistics that no line here names, such as the
  // streaks or a stamp.
  EXPECT_EQ(bed.Record().player_stats().SerializeAsString(), before.player_stats().SerializeAsString());
  EXPECT_EQ(bed.Record().resolved_matches_size(), 1);
}

TEST_F(ResolvedMatchCommandTest, TheMatchEndsReportIsKeptByTheResolvingWriteAndNotByARepeat) {
  Social("m1");
  game::MatchEndReport report;
  report.set_kind(game::MatchEndReport::CLASSIC);
  report.set_total(300);
  // Builds the same command for both runs. Create takes the report by value, so what it moves from
  // is a copy and this report is still whole the second time.
  const auto resolve = [&] {
    return ResolvedMatchCommand::Create("m1", Performance(true, false, 300), Performance(false, false, 0), report);
  };
  ASSERT_TRUE(bed.Run(resolve()).successful());
  ASSERT_EQ(bed.Record().match_end_reports_size(), 1);
  // The test set no id on the report, so "m1" can only come from Create.
  EXPECT_EQ(bed.Record().match_end_reports(0).match_id(), "m1") << "filed under the match it reports";
  EXPECT_EQ(bed.Record().match_end_reports(0).total(), 300);
  bed.Record().mutable_match_end_reports()->Clear();  // made whole meanwhile
  ASSERT_TRUE(bed.Run(resolve()).successful());
  EXPECT_EQ(bed.Record().match_end_reports_size(), 0) << "a repeated resolution has nothing left to report";
}

TEST_F(ResolvedMatchCommandTest, TheDoubledClaimPaysWhatTheResolutionPaidOnceAndARepeatGrantsNothing) {
  Social("m1");
  Social("m2");
  ASSERT_TRUE(bed.Run(Resolve("m1", true, false, 300)).successful());
  ASSERT_TRUE(bed.Run(Resolve("m2", false, false, 100)).successful());
  // 12 gems for the win and 2 for the loss. The claim on "m1" below adds its own 12 and gives 26,
  // with the loss playing no part.
  ASSERT_EQ(Gems(), 14);

  const game::PlayerCommandResult doubled = bed.Run(ClaimDoubledMatchRewardsCommand::Create("m1"));
  ASSERT_TRUE(doubled.successful());
  std::vector<std::pair<std::int32_t, std::int32_t>> granted;
  for (const game::Grant& grant : doubled.generic_grants_command_result().grants()) {
    granted.emplace_back(grant.grant_type(), grant.grant_amount());
  }
  EXPECT_EQ(granted,
            (std::vector<std::pair<std::int32_t, std::int32_t>>{{game::ResourceGrant, 12}, {game::CounterGrant, 1}}));
  EXPECT_EQ(Gems(), 26);
  EXPECT_EQ(bed.ActivePlayer().GetCounterValue("trophies"), 2);
  EXPECT_FALSE(ClaimDoubledMatchRewardsCommand::CanClaim(bed.Record(), "m1"));
  EXPECT_TRUE(ClaimDoubledMatchRewardsCommand::CanClaim(bed.Record(), "m2")) << "another match keeps its own";

  // One id whose entry is already spent and one that never had an entry: both claims succeed and
  // grant nothing.
  for (const char* again : {"m1", "never-resolved"}) {
    const game::PlayerCommandResult repeat = bed.Run(ClaimDoubledMatchRewardsCommand::Create(again));
    EXPECT_TRUE(repeat.successful()) << again;
    EXPECT_EQ(repeat.generic_grants_command_result().grants_size(), 0) << again;
  }
  EXPECT_EQ(Gems(), 26);
  EXPECT_EQ(bed.ActivePlayer().GetCounterValue("trophies"), 2);

  // The id is still in the resolved log, so the command returns before it keeps any rewards, and
  // the spent claim does not come back.
  ASSERT_TRUE(bed.Run(Resolve("m1", true, false, 300)).successful());
  EXPECT_FALSE(ClaimDoubledMatchRewardsCommand::CanClaim(bed.Record(), "m1")) << "a repeated resolution keeps nothing";
}

TEST_F(ResolvedMatchCommandTest, OnlyTheLatestResolvedMatchesKeepTheirRewardsToDouble) {
  // Two more than the limit, so the entries of m0 and m1 are pushed out and m2 is the oldest one
  // left.
  const int resolved = static_cast<int>(ClaimDoubledMatchRewardsCommand::MaxDoublableMatches) + 2;
  for (int i = 0; i < resolved; ++i) {
    Social("m" + std::to_string(i));
    ASSERT_TRUE(bed.Run(Resolve("m" + std::to_string(i), false, false, 100)).successful());
  }
  EXPECT_EQ(bed.Record().doublable_match_rewards_size(), resolved - 2);
  EXPECT_FALSE(ClaimDoubledMatchRewardsCommand::CanClaim(bed.Record(), "m1"));
  EXPECT_TRUE(ClaimDoubledMatchRewardsCommand::CanClaim(bed.Record(), "m2"));
  EXPECT_TRUE(ClaimDoubledMatchRewardsCommand::CanClaim(bed.Record(), "m" + std::to_string(resolved - 1)));
}

// A feature's match reuses its fixed id: the next one's doubling doubles what that match paid, not the first's.
TEST_F(ResolvedMatchCommandTest, ALaterMatchUnderAFixedIdKeepsItsOwnRewardsToDouble) {
  Local("duel_journey", game::DuelJourney, "classic");
  ASSERT_TRUE(bed.Run(Resolve("duel_journey", true, false, 300)).successful());
  ASSERT_EQ(Gems(), 12) << "won, and not doubled";

  // With the id still logged, the second match would pass for a repeat and pay nothing.
  bed.Record().clear_resolved_matches();
  Local("duel_journey", game::DuelJourney, "classic");
  ASSERT_TRUE(bed.Run(Resolve("duel_journey", false, false, 100)).successful());
  ASSERT_EQ(Gems(), 14);
  EXPECT_EQ(bed.Record().doublable_match_rewards_size(), 1) << "one entry for the id";

  // The entry now holds the loss: 14 + 2 gives 16. Had the first match's entry survived, the claim
  // would add 12 gems and a second trophy.
  ASSERT_TRUE(bed.Run(ClaimDoubledMatchRewardsCommand::Create("duel_journey")).successful());
  EXPECT_EQ(Gems(), 16) << "the lost match's 2 gems, doubled";
  EXPECT_EQ(bed.ActivePlayer().GetCounterValue("trophies"), 1) << "the first match's trophy is not paid again";
}

TEST_F(ResolvedMatchCommandTest, TheResolvedLogKeepsTheNewest2500Ids) {
  // Fills the log to its limit directly, from old-0 to old-2499. The resolution makes it 2501 ids,
  // so one is cut from the front and old-1 becomes the first.
  for (int i = 0; i < 2500; ++i) bed.Record().add_resolved_matches("old-" + std::to_string(i));
  Social("m1");
  ASSERT_TRUE(bed.Run(Resolve("m1", false, false, 100)).successful());
  ASSERT_EQ(bed.Record().resolved_matches_size(), 2500);
  EXPECT_EQ(bed.Record().resolved_matches(0), "old-1");
  EXPECT_EQ(bed.Record().resolved_matches(2499), "m1");
}

TEST_F(ResolvedMatchWithRankingChallengeTest, OnlyTheFirstRankingChallengeOfTheDayPaysAndEachCountsAPlay) {
  Local("ranking_challenge", game::RankingChallenge, "ranking_challenge");

  const game::PlayerCommandResult first = bed.Run(Resolve("ranking_challenge", true, false, 310));
  ASSERT_TRUE(first.successful());
  EXPECT_EQ(Gems(), 12);
  // Held as a reference, so the checks further down see the counts that later resolutions raise in
  // the same entry.
  const game::RankingChallengeState& state = bed.Record().ranking_challenge_states().at(77);
  EXPECT_EQ(state.daily_states(2).play_count(), 1);
  EXPECT_EQ(rankingChallenge.BookedScores, std::vector<std::int32_t>{310});
  EXPECT_EQ(bed.Record().player_turn_states().count("ranking_challenge"), 0u);
  EXPECT_FALSE(bed.Record().has_player_stats());

  // The next challenge match of the day reuses the id: its start takes the id out of the log.
  bed.Record().clear_resolved_matches();
  Local("ranking_challenge", game::RankingChallenge, "ranking_challenge");
  const game::PlayerCommandResult second = bed.Run(Resolve("ranking_challenge", true, false, 250));
  ASSERT_TRUE(second.successful());
  EXPECT_TRUE(second.has_resolved_match_result());
  // The typed result is present but empty, which tells an unpaid play from a repeated resolution.
  EXPECT_TRUE(Granted(second).empty());
  EXPECT_EQ(Gems(), 12);
  EXPECT_EQ(state.daily_states(2).play_count(), 2);
  EXPECT_EQ(rankingChallenge.BookedScores, (std::vector<std::int32_t>{310, 250}));

  // A new challenge day pays again.
  rankingChallenge.Day = 3;
  bed.Record().clear_resolved_matches();
  ASSERT_TRUE(bed.Run(Resolve("ranking_challenge", false, false, 90)).successful());
  // The play count of day 3 is still 0 when the rewards are checked, so the loss pays its 2 gems
  // on top of the 12.
  EXPECT_EQ(Gems(), 14);
  EXPECT_EQ(state.daily_states(3).play_count(), 1);
}

// The challenge's result doubles its rewards itself, so nothing is kept for the match end's doubled claim: a kept
// entry no claim spends would hold one of the latest matches' places for good.
TEST_F(ResolvedMatchWithRankingChallengeTest, ARankingChallengeMatchKeepsNothingToDouble) {
  Local("ranking_challenge", game::RankingChallenge, "ranking_challenge");
  const game::PlayerCommandResult paid = bed.Run(Resolve("ranking_challenge", true, false, 310));
  ASSERT_TRUE(paid.successful());
  // Makes sure that rewards were paid; otherwise the missing claim below could simply mean that
  // there was nothing to keep.
  ASSERT_FALSE(Granted(paid).empty());
  EXPECT_FALSE(ClaimDoubledMatchRewardsCommand::CanClaim(bed.Record(), "ranking_challenge"));
  EXPECT_EQ(bed.Record().doublable_match_rewards_size(), 0);
}

TEST_F(ResolvedMatchCommandTest, WithoutARankingChallengeManagerTheMatchPaysAndNothingIsBooked) {
  Local("ranking_challenge", game::RankingChallenge, "ranking_challenge");
  ASSERT_TRUE(bed.Run(Resolve("ranking_challenge", true, false, 310)).successful());
  EXPECT_EQ(Gems(), 12);
  EXPECT_TRUE(bed.Record().ranking_challenge_states().empty());
  // The reward check passes over the missing manager silently, and the booking step logs it once
  // without going on to look for a day, so there is exactly one error line.
  EXPECT_EQ(log.LinesAt(Engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(log.Matching("No ranking challenge manager").size(), 1u);
  EXPECT_EQ(bed.Record().player_turn_states().count("ranking_challenge"), 0u);
}

// No match was stored under this id, so the lookup comes back empty and the command returns before
// its first write.
TEST_F(ResolvedMatchCommandTest, AnUnknownMatchIsAnErrorAndChangesNothing) {
  const game::PlayerCommandResult result = bed.Run(Resolve("nowhere", true, false, 300));
  EXPECT_FALSE(result.successful());
  EXPECT_EQ(result.error_message(), "Could not resolve match nowhere: no such match");
  EXPECT_TRUE(bed.Record().resolved_matches().empty());
  EXPECT_EQ(Gems(), 0);
}

TEST_F(ResolvedMatchCommandTest, AMatchWithoutAGameStateIsAnErrorAndChangesNothing) {
  Match& match = Social("m1");
  match.ShareGameState(nullptr);
  const game::PlayerCommandResult result = bed.Run(Resolve("m1", true, false, 300));
  EXPECT_FALSE(result.successful());
  EXPECT_EQ(result.error_message(), "Could not resolve match m1: it has no game state");
  EXPECT_TRUE(bed.Record().resolved_matches().empty());
  // The turn state that Social created is still there, because the error is returned ahead of the
  // erase. The id is not logged either, so the match does not count as settled.
  EXPECT_EQ(bed.Record().player_turn_states().count("m1"), 1u);
  EXPECT_FALSE(bed.Record().has_player_stats());
}

TEST_F(ResolvedMatchCommandTest, TheLeaderboardHistoryCountsThePointsOnTheDayOfTheCommandTime) {
  // Copied by value, because the envelope is a temporary that ends with this statement; the copy
  // can also be given other points below.
  game::ResolvedMatchCommand command = Resolve("m1", true, false, 120).resolved_match();
  const DateTime dayZero = ResolvedMatchCommand::kDailyLeaderboardTotalScoreStartDate;
  // One second short of seven full days still falls on day 6. The second call, at exactly seven
  // days, falls on day 7, so the two scores land in separate totals.
  ResolvedMatchCommand::UpdateDailyLeaderboardStats(command, bed.ActivePlayer(), dayZero.AddDays(7).AddSeconds(-1));
  command.mutable_player_performance()->set_total_points_won(80);
  ResolvedMatchCommand::UpdateDailyLeaderboardStats(command, bed.ActivePlayer(), dayZero.AddDays(7));

  ASSERT_TRUE(bed.Record().has_daily_leaderboard_state());
  const game::DailyLeaderboardState& history = bed.Record().daily_leaderboard_state();
  EXPECT_EQ(history.player_history_scores_recorded(), 2);
  EXPECT_EQ(history.player_history_high_score(), 120);
  // The high score came with the first of the two results; the 80 points that followed raise the
  // number of results but not this position.
  EXPECT_EQ(history.player_history_high_score_recorded_at(), 1);
  EXPECT_EQ(history.player_history_total_score_by_day_index().at(6), 120) << "days are truncated";
  EXPECT_EQ(history.player_history_total_score_by_day_index().at(7), 80);
}

// Each resolution the race was told of: match, won, drawn.
struct RecordingRace : IRaceModeScore {
  void AddMatchScore(Player&, const Match& match, bool won, bool draw) override {
    told.push_back({match.UniqueId, won, draw});
  }
  // The interface demands these two as well, but a resolution calls neither, so they only return a
  // plain value.
  bool PlaceMatchEndProgress(const Match&, Engine::Node&) override { return false; }
  Engine::Task<void> AnimateMatchEndProgress(Engine::Node&) override { return Engine::CompletedTask(); }
  struct Told {
    std::string matchId;
    bool won;
    bool draw;
    // The test compares whole vectors with EXPECT_EQ, which needs equality for the element type.
    bool operator==(const Told&) const = default;
  };
  std::vector<Told> told;
};

TEST_F(ResolvedMatchCommandTest, EachMatchTellsTheRaceItsOutcomeOnceAtItsResolution) {
  RecordingRace race;
  IRaceModeScore::Install(&race);
  Social("won");
  Social("drawn");
  Local("local", game::DuelJourney, "classic");
  ASSERT_TRUE(bed.Run(Resolve("won", true, false, 300)).successful());
  // A repeat returns before the race is told, so four commands leave three entries.
  ASSERT_TRUE(bed.Run(Resolve("won", true, false, 300)).successful());
  ASSERT_TRUE(bed.Run(Resolve("drawn", false, true, 200)).successful());
  ASSERT_TRUE(bed.Run(Resolve("local", false, false, 100)).successful());
  // Takes the pointer out while the local race still exists; a resolution run later would
  // otherwise call a destroyed object.
  IRaceModeScore::Install(nullptr);
  // The race decides which matches count; the resolution tells it of each once.
  const std::vector<RecordingRace::Told> expected = {
      {"won", true, false}, {"drawn", false, true}, {"local", false, false}};
  EXPECT_EQ(race.told, expected);
}

}  // namespace
}  // namespace Vevidu::Game
