/*
 * Checks how leaderboards, ranking challenges and suggested matches turn their tuning into reward
 * tiers, text keys, board order, bot scores, play prices and suggestion counts. Random rolls come
 * in as lambdas that note the bounds they were asked for, so the tests check the draws as well as
 * the results. Several tests change one tuning object between expectations, so their lines depend
 * on their order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "schema/game/competitions/BaseEventReward.h"
#include "schema/game/competitions/DailyLeaderboardComponent.h"
#include "schema/game/competitions/RankingChallengeComponent.h"
#include "schema/game/match/SuggestedMatchesComponent.h"

namespace game {
namespace {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;

// An amount of 0 leaves the tier without any grant, which is how a tier that covers ranks but pays
// nothing is made.
BaseEventReward& AddTier(google::protobuf::RepeatedPtrField<BaseEventReward>& rewards, int min, int max, int amount) {
  BaseEventReward& reward = *rewards.Add();
  reward.set_min_rank(min);
  reward.set_max_rank(max);
  if (amount > 0) reward.add_grants()->set_grant_amount(amount);
  return reward;
}

TEST(DailyLeaderboardTest, RewardTiersWithAnOpenEnd) {
  google::protobuf::RepeatedPtrField<BaseEventReward> rewards;
  AddTier(rewards, 1, 1, 100);
  AddTier(rewards, 2, 5, 0);  // covers, but pays nothing
  AddTier(rewards, 6, -1, 10);
  struct Case {
    std::optional<int> position;
    std::optional<int> amount;
  };
  // Positions count from 0 and ranks from 1: position 0 is rank 1, and position 5 is rank 6, the
  // start of the open tier. Position 3 is rank 4, inside the tier without grants, so the result is
  // null just as for a player without a row.
  for (const Case& c :
       std::vector<Case>{{std::nullopt, std::nullopt}, {0, 100}, {3, std::nullopt}, {5, 10}, {999, 10}}) {
    const BaseEventReward* reward = FindLeaderboardReward(rewards, c.position);
    ASSERT_EQ(reward != nullptr, c.amount.has_value()) << c.position.value_or(-1);
    if (reward != nullptr) {
      EXPECT_EQ(reward->grants(0).grant_amount(), *c.amount);
    }
  }
  EXPECT_EQ(FindScoreEventReward(rewards, 999), nullptr);  // score events read -1 as covering nothing
}

TEST(DailyLeaderboardTest, TextKeysAndEventsOfEachStatistic) {
  struct Case {
    DailyLeaderboardType type;
    const char* name;
    int eventType, action;
  };
  const std::vector<Case> cases = {
      {DailyLeaderboardType_Wins, "Wins", 11, 10},
      {DailyLeaderboardType_BestTurn, "BestTurn", 12, 7},
      {DailyLeaderboardType_HighScore, "HighScore", 10, 8},
      {DailyLeaderboardType_TotalScore, "TotalScore", 9, 9},
  };
  for (const Case& c : cases) {
    const std::string key = std::string("DailyLeaderboardType_") + c.name;
    EXPECT_EQ(GetDailyLeaderboardTitleKey(c.type), key);
    EXPECT_EQ(GetDailyLeaderboardDescriptionKey(c.type, false), key + "_desc");
    EXPECT_EQ(GetDailyLeaderboardDescriptionKey(c.type, true), key + "_desc_locked");
    EXPECT_EQ(GetDailyLeaderboardPointsKey(c.type, 1), key + "_points_single");
    EXPECT_EQ(GetDailyLeaderboardPointsKey(c.type, 0), key + "_points");
    EXPECT_EQ(GetDailyLeaderboardEventKind(c.type).eventType, c.eventType) << c.name;
    EXPECT_EQ(GetDailyLeaderboardEventKind(c.type).actionType, c.action) << c.name;
  }
  Engine::TestLogSink log;
  // A value outside the four types falls back to the event type of TotalScore, 9, and logs the
  // failure, while the text key is still built, from the number.
  const auto unknown = static_cast<DailyLeaderboardType>(7);
  EXPECT_EQ(GetDailyLeaderboardEventKind(unknown).eventType, 9);
  EXPECT_EQ(log.Matching("failed to get daily leaderboard type").size(), 1u);
  EXPECT_EQ(GetDailyLeaderboardTitleKey(unknown), "DailyLeaderboardType_7");
}

TEST(DailyLeaderboardTest, BoardListsSortsAndRefreshesBots) {
  DailyLeaderboardComponent tuning;
  tuning.set_daily_bots_high_score_min(100);
  tuning.set_daily_bots_total_score_min(40);
  EXPECT_FALSE(IsBotListedOnDailyBoard(tuning, DailyLeaderboardType_HighScore, 99));
  EXPECT_TRUE(IsBotListedOnDailyBoard(tuning, DailyLeaderboardType_HighScore, 100));
  EXPECT_FALSE(IsBotListedOnDailyBoard(tuning, DailyLeaderboardType_TotalScore, 39));
  EXPECT_TRUE(IsBotListedOnDailyBoard(tuning, DailyLeaderboardType_BestTurn, 0));
  EXPECT_TRUE(IsBotListedOnDailyBoard(tuning, DailyLeaderboardType_Wins, 0));

  // Three rows tie on 50 points. The row with the flag set leads them despite its highest id, and
  // the others follow by rising id.
  std::vector<DailyBoardRow> rows = {{30, 50, false}, {10, 80, false}, {20, 50, false}, {99, 50, true}};
  SortDailyBoard(rows);
  std::vector<std::int64_t> order;
  for (const auto& row : rows) order.push_back(row.playerId);
  EXPECT_EQ(order, (std::vector<std::int64_t>{10, 99, 20, 30}));

  std::vector<std::pair<int, int>> asked;
  // Notes each request and answers one above the minimum, so 61 proves the roll was used. The
  // single entry in `asked` at the end proves that equal bounds skip it.
  const RollExclusive roll = [&](int min, int max) {
    asked.emplace_back(min, max);
    return min + 1;
  };
  tuning.mutable_daily_bots_score_refresh_seconds()->set_min(60);
  tuning.mutable_daily_bots_score_refresh_seconds()->set_max(120);
  EXPECT_EQ(DrawBotScoreRefreshSeconds(tuning, roll), 61);
  tuning.mutable_daily_bots_score_refresh_seconds()->set_max(60);
  EXPECT_EQ(DrawBotScoreRefreshSeconds(tuning, roll), 60);  // min equal to max: exactly that, no draw
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{60, 120}}));
}

TEST(DailyLeaderboardTest, WeeklyLockAndStartingNotifications) {
  DailyLeaderboardComponent tuning;
  tuning.set_weekly_wins_unlock(3);
  EXPECT_EQ(GetWeeklyWinsStillNeeded(tuning, 2), 1);
  EXPECT_EQ(GetWeeklyWinsStillNeeded(tuning, 5), 0);
  tuning.set_daily_duration_seconds(86400);
  const DateTime end(2025, 5, 1, 6, 0, 0, DateTimeKind::Utc);
  // The five times start at the given end and lie one daily duration apart; with 86400 seconds,
  // the last is four days later.
  const auto times = GetDailyLeaderboardStartingTimes(tuning, end);
  ASSERT_EQ(times.size(), 5u);
  EXPECT_EQ(times.front(), end);
  EXPECT_EQ(times.back(), end.AddDays(4));
}

TEST(RankingChallengeTest, BotScoresComeInStepsOfTheMultiplier) {
  RankingChallengeComponent challenge;
  challenge.set_botdailyscoremin(10);
  challenge.set_botdailyscoremax(20);
  challenge.set_botdailyscoremult(5);
  RankingChallengeState state;
  for (std::int64_t bot : {501, 502, 503}) state.add_bot_ids(bot);
  state.add_daily_states();
  state.add_daily_states();
  std::vector<std::pair<int, int>> asked;
  std::vector<int> rolls = {10, 20, 13};
  const RollInclusive roll = [&](int min, int max) {
    asked.emplace_back(min, max);
    const int value = rolls.front();
    rolls.erase(rolls.begin());
    return value;
  };
  (*state.mutable_daily_states(1)->mutable_bot_scores())[501] = 7;
  // Each score is the roll times the multiplier: 10 x 5 = 50, 20 x 5 = 100 and 13 x 5 = 65. Only
  // the day at index 1 is filled, and the 7 stored for bot 501 is overwritten, not added to.
  ASSERT_TRUE(SetRankingChallengeBotScores(challenge, state, 1, roll));
  const auto& scores = state.daily_states(1).bot_scores();
  EXPECT_EQ(scores.at(501), 50);  // replaced
  EXPECT_EQ(scores.at(502), 100);
  EXPECT_EQ(scores.at(503), 65);
  EXPECT_TRUE(state.daily_states(0).bot_scores().empty());
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{10, 20}, {10, 20}, {10, 20}}));
  // There are two days, so index 2 must be refused before any roll. The scripted rolls are used up
  // by now, and taking the front of an empty vector is undefined.
  EXPECT_FALSE(SetRankingChallengeBotScores(challenge, state, 2, roll));

  challenge.set_botdailyscoremult(0);
  EXPECT_EQ(GetRankingChallengeBotDailyScore(challenge, 17), 0);
}

TEST(RankingChallengeTest, FurtherPlaysTheirPriceAndTheVideoOffer) {
  RankingChallengeComponent challenge;
  challenge.set_maxplaysperday(3);
  EXPECT_EQ(GetRankingChallengePlayCost(challenge, 1), 0);  // no prices
  for (int cost : {0, 50, 100}) challenge.add_playcosts(cost);
  struct Case {
    int plays, cost;
    bool another, video;
  };
  // The plays already made index the price list, so after 1 play the next costs 50; from 3 plays
  // on the last price holds. Another play is offered while the count is below the maximum of 3,
  // and of these counts only 1 brings the video offer.
  for (const Case& c :
       std::vector<Case>{{1, 50, true, true}, {2, 100, true, false}, {3, 100, false, false}, {7, 100, false, false}}) {
    EXPECT_EQ(GetRankingChallengePlayCost(challenge, c.plays), c.cost) << c.plays;
    EXPECT_EQ(OffersAnotherRankingChallengePlay(challenge, c.plays), c.another) << c.plays;
    EXPECT_EQ(OffersRankingChallengeVideoPlay(c.plays), c.video) << c.plays;
  }
  challenge.set_maxplaysperday(1);
  EXPECT_FALSE(OffersAnotherRankingChallengePlay(challenge, 1));
}

TEST(SuggestedMatchesTest, SuggestionsFillTheGapWhenTheBotPoolAllows) {
  SuggestedMatchesComponent suggestions;
  suggestions.set_num_active_games(5);
  EXPECT_EQ(GetPreparedSuggestionCount(suggestions, 4), 0);  // too few bots: none at all
  // The pool must hold at least as many bots as the target of 5; four bots give no suggestions
  // rather than four.
  EXPECT_EQ(GetPreparedSuggestionCount(suggestions, 5), 5);
  // Shown is the smaller of the gap and what is prepared: 5 - 3 = 2 with five prepared, but 1 with
  // one left. Six active games exceed the target, and the count stops at 0 instead of going
  // negative.
  EXPECT_EQ(GetShownSuggestionCount(suggestions, 3, 5), 2);
  EXPECT_EQ(GetShownSuggestionCount(suggestions, 3, 1), 1);  // fewer once the prepared ones are used up
  EXPECT_EQ(GetShownSuggestionCount(suggestions, 6, 5), 0);
  suggestions.set_num_active_games(0);
  EXPECT_EQ(GetPreparedSuggestionCount(suggestions, 100), 0);
  EXPECT_EQ(GetSuggestedMatchStatState(SuggestedMatchStat_HighestWinStreak), "HighestWinStreak");
  EXPECT_EQ(GetSuggestedMatchStatState(SuggestedMatchStat_AverageScore), "AverageScore");
}

}  // namespace
}  // namespace game
