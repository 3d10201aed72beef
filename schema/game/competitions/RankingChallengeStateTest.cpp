/*
 * Checks how a weekly record is drawn from a bot list and how a bot's daily scores add up. Several
 * cases compare the drawn ids of whole records, which works because the draw depends only on the
 * event id and the list given. Others vary the list's length and contents to cover short,
 * repeating and empty input.
 */
#include "schema/game/competitions/RankingChallengeState.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// The ids are distinct and start above the int32 range, so an id narrowed on its way into the
// record would no longer be found in the list.
std::vector<std::int64_t> BotList(int count) {
  std::vector<std::int64_t> ids;
  for (int i = 0; i < count; ++i) ids.push_back(5'000'000'000 + i);
  return ids;
}

std::vector<std::int64_t> Ids(const game::RankingChallengeState& state) {
  return {state.bot_ids().begin(), state.bot_ids().end()};
}

TEST(RankingChallengeStateTest, AFreshRecordHasSevenDaysAndFiftyDistinctBots) {
  // 80 candidates are more than the 50 wanted, so the draw must stop at the count and not at the
  // end of the list.
  const auto bots = BotList(80);
  const game::RankingChallengeState state = game::NewRankingChallengeState(123456789, bots);
  EXPECT_EQ(state.daily_states_size(), 7);
  for (const auto& day : state.daily_states()) {
    EXPECT_TRUE(day.bot_scores().empty());
    EXPECT_EQ(day.play_count(), 0);
  }
  ASSERT_EQ(state.bot_ids_size(), 50);
  const std::set<std::int64_t> distinct(state.bot_ids().begin(), state.bot_ids().end());
  // A set drops duplicates, so 50 entries here mean that no id was drawn twice.
  EXPECT_EQ(distinct.size(), 50u);
  for (const std::int64_t id : distinct) EXPECT_NE(std::find(bots.begin(), bots.end(), id), bots.end());
}

TEST(RankingChallengeStateTest, TheSameWeekAndBotListGiveTheSameBotsInTheSameOrder) {
  const auto bots = BotList(80);
  EXPECT_EQ(Ids(game::NewRankingChallengeState(77, bots)), Ids(game::NewRankingChallengeState(77, bots)));
  // Only the low 32 bits of the id seed the draw.
  EXPECT_EQ(Ids(game::NewRankingChallengeState(77, bots)),
            Ids(game::NewRankingChallengeState((std::int64_t{1} << 32) + 77, bots)));
  EXPECT_NE(Ids(game::NewRankingChallengeState(77, bots)), Ids(game::NewRankingChallengeState(78, bots)));
  // Known answers of the seeded generator (common/testdata/seeded_random_reference.py); an id and its
  // negation in the low 32 bits draw alike.
  const std::vector<std::int64_t> seven = {10, 20, 30, 40, 50, 60, 70};
  // Seven ids are fewer than 50, so all of them are drawn and the expectation pins the order
  // alone.
  EXPECT_EQ(Ids(game::NewRankingChallengeState(77, seven)), (std::vector<std::int64_t>{70, 30, 40, 60, 50, 20, 10}));
  // 0xFFFFFFB3 is 2^32 - 77, which reads as -77 in signed 32 bits.
  EXPECT_EQ(Ids(game::NewRankingChallengeState(0xFFFF'FFB3, seven)), Ids(game::NewRankingChallengeState(77, seven)));
  // An id of 0 still makes a record.
  EXPECT_EQ(game::NewRankingChallengeState(0, bots).bot_ids_size(), 50);
}

TEST(RankingChallengeStateTest, AShortBotListGivesEachOfItsEntriesOnce) {
  const game::RankingChallengeState shortList = game::NewRankingChallengeState(5, BotList(12));
  EXPECT_EQ(shortList.bot_ids_size(), 12);
  EXPECT_EQ(shortList.daily_states_size(), 7);

  // Each entry of the list is drawn once; the list itself is left as it came.
  const std::vector<std::int64_t> listed = {1, 2, 2, 3, 1};
  // Entries are removed by position and not by value, so 1 and 2 each come out twice; a multiset
  // compares the contents without regard to draw order.
  const game::RankingChallengeState repeats = game::NewRankingChallengeState(5, listed);
  EXPECT_EQ(std::multiset<std::int64_t>(repeats.bot_ids().begin(), repeats.bot_ids().end()),
            std::multiset<std::int64_t>(listed.begin(), listed.end()));
  EXPECT_EQ(listed, (std::vector<std::int64_t>{1, 2, 2, 3, 1}));

  // With no ids the draw loop never starts, so the generator is not asked for a number from an
  // empty range.
  EXPECT_TRUE(game::NewRankingChallengeState(5, {}).bot_ids().empty());
}

TEST(RankingChallengeStateTest, TheWeeklyScoreSumsTheDaysThatHaveOne) {
  game::RankingChallengeState state = game::NewRankingChallengeState(1, {10, 20});
  (*state.mutable_daily_states(0)->mutable_bot_scores())[10] = 300;
  (*state.mutable_daily_states(2)->mutable_bot_scores())[10] = 450;
  (*state.mutable_daily_states(2)->mutable_bot_scores())[20] = 100;
  // 300 from the first day and 450 from the third; days without an entry for the bot add nothing.
  EXPECT_EQ(game::GetWeeklyBotScore(state, 10), 750);
  EXPECT_EQ(game::GetWeeklyBotScore(state, 20), 100);
  // An id unknown to the record gives 0 and is not an error.
  EXPECT_EQ(game::GetWeeklyBotScore(state, 30), 0);
}

}  // namespace
