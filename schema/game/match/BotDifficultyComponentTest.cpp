/*
 * Covers the bot tuning choice, the offset lists, and the classic and turn-based decisions with
 * plain values and tables of cases. Rolls are passed in directly, so no random source is involved.
 * Most cases sit on a boundary, where a changed comparison would show up first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "schema/game/match/BotDifficultyComponent.h"
#include "schema/game/testing/FakeRequirementManager.h"

namespace game {
namespace {

// Builds a component from the score bounds and both offset lists; an empty list leaves that offset
// unconfigured.
BotDifficultyComponent Difficulty(int minScore, int maxScore, std::vector<int> win, std::vector<int> lose) {
  BotDifficultyComponent difficulty;
  difficulty.set_min_bot_score(minScore);
  difficulty.set_max_bot_score(maxScore);
  for (int offset : win) difficulty.add_bot_win_score_offset(offset);
  for (int offset : lose) difficulty.add_bot_lose_score_offset(offset);
  return difficulty;
}

BotDifficultyTuning WinPercentage(int percent) {
  BotDifficultyTuning tuning;
  tuning.set_bot_win_percentage(percent);
  return tuning;
}

TEST(BotDifficultyComponentTest, FirstPassingTuningElseTheFirstElseNone) {
  BotDifficultyComponent difficulty;
  FakeRequirementManager check;
  EXPECT_EQ(ChooseBotDifficultyTuning(difficulty, check), nullptr);

  // These references survive the later add calls because a repeated message field holds its
  // elements through pointers, so growing it does not move them.
  BotDifficultyTuning& gated = *difficulty.add_tuning();
  *gated.mutable_requirements() = FakeRequirementManager::With({"veteran"});
  BotDifficultyTuning& open = *difficulty.add_tuning();
  BotDifficultyTuning& shadowed = *difficulty.add_tuning();
  EXPECT_EQ(ChooseBotDifficultyTuning(difficulty, check), &gated);
  check.Fail("veteran");
  EXPECT_EQ(ChooseBotDifficultyTuning(difficulty, check), &open);  // no requirements: later entries never count
  (void)shadowed;

  // Removes two entries starting at index 1, so only the gated one is left. Its requirement still
  // fails, which makes this the fallback to the first entry. `open` and `shadowed` must not be
  // used after this.
  difficulty.mutable_tuning()->DeleteSubrange(1, 2);
  EXPECT_EQ(ChooseBotDifficultyTuning(difficulty, check), &difficulty.tuning(0));
}

TEST(BotDifficultyComponentTest, OffsetsNeedTwoEntriesAndIgnoreTheRest) {
  EXPECT_FALSE(GetBotWinScoreOffsets(Difficulty(0, 0, {}, {})));
  EXPECT_FALSE(GetBotLoseScoreOffsets(Difficulty(0, 0, {}, {40})));
  const auto win = GetBotWinScoreOffsets(Difficulty(0, 0, {10, 30, 99}, {}));
  ASSERT_TRUE(win);
  EXPECT_EQ(win->low, 10);
  EXPECT_EQ(win->high, 30);
  // A missing offset pair has to come through as no value in the functions built on it too, rather
  // than as a range of zeros.
  EXPECT_FALSE(GetClassicWinOffsetDraw(Difficulty(0, 0, {10}, {})));
  EXPECT_FALSE(GetClassicLoseOffsetDraw(Difficulty(0, 0, {}, {}), 100));
  EXPECT_FALSE(GetTurnBasedScoreRange(Difficulty(0, 0, {}, {}), true, 0, 0));
}

TEST(BotDifficultyComponentTest, ReferenceIsClampedWithTheLowerBoundWinning) {
  struct Case {
    int min, max, reference, clamped;
  };
  const std::vector<Case> cases = {
      {100, 900, 50, 100}, {100, 900, 500, 500}, {100, 900, 1200, 900},
      {500, 200, 0, 500},  {500, 200, 350, 500}, {500, 200, 9000, 500},  // crossed bounds: always the minimum
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClampBotReferenceScore(Difficulty(c.min, c.max, {}, {}), c.reference), c.clamped)
        << c.min << ".." << c.max << " " << c.reference;
  }
}

TEST(BotDifficultyComponentTest, ClassicWinRollIsAtMostThePercentage) {
  // The lowest roll still loses at 0 percent and the highest still wins at 100, so both ends of
  // the scale are certain.
  EXPECT_FALSE(BotWinsClassicMatch(WinPercentage(0), 1));
  EXPECT_TRUE(BotWinsClassicMatch(WinPercentage(100), 100));
  EXPECT_TRUE(BotWinsClassicMatch(WinPercentage(40), 40));
  EXPECT_FALSE(BotWinsClassicMatch(WinPercentage(40), 41));
}

TEST(BotDifficultyComponentTest, ClassicLoseDrawNearTheFloor) {
  struct Case {
    int minScore, reference, low, high;
    int drawMin, drawMaxExclusive;
  };
  // In the row with floor 100, the reference 180 less 100 falls below the floor, so the upper
  // bound becomes 180 - 100 = 80 and the low offset 40 stays.
  const std::vector<Case> cases = {
      {0, 500, 40, 80, 40, 80},                             // far above the floor: the lose offsets as given
      {0, 80, 40, 80, 40, 80},                              // exactly reaching the floor
      {0, 30, 40, 80, 40, 50},                              // bound 30 raised to 50, still above the low offset
      {0, 30, 60, 80, 0, 50},                               // raised bound below the low offset: starts at 0
      {100, 180, 40, 100, 40, 80}, {0, 5, 10, 10, 10, 50},  // equal offsets near the floor: bound 5 raised to 50
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    const auto draw = GetClassicLoseOffsetDraw(Difficulty(c.minScore, 10000, {}, {c.low, c.high}), c.reference);
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->min, c.drawMin);
    EXPECT_EQ(draw->maxExclusive, c.drawMaxExclusive);
  }
  // Equal offsets are passed on unchanged as a range whose ends meet; the win draw has no widening
  // like the one for losses.
  const auto equal = GetClassicWinOffsetDraw(Difficulty(0, 0, {25, 25}, {}));
  ASSERT_TRUE(equal);
  EXPECT_EQ(equal->min, 25);
  EXPECT_EQ(equal->maxExclusive, 25);
}

TEST(BotDifficultyComponentTest, TurnBasedOutcomeFollowsTheJourneyChanceOrTheStatistics) {
  auto stats = [](int games, int botGames, int botWins) {
    PlayerStatistics statistics;
    statistics.set_games_played(games);
    statistics.set_bot_games_played(botGames);
    statistics.set_bot_games_won(botWins);
    return statistics;
  };
  // In the duel journey the percentage counts against the bot: at 60, a roll of 60 loses and 61
  // wins. The null statistics show that they are not read there.
  const BotDifficultyTuning sixty = WinPercentage(60);
  EXPECT_FALSE(BotWinsTurnBasedMatch(sixty, true, nullptr, 60));
  EXPECT_TRUE(BotWinsTurnBasedMatch(sixty, true, nullptr, 61));

  EXPECT_FALSE(BotWinsTurnBasedMatch(sixty, false, nullptr, 1));
  // One game short of the limit of 5. A roll of 1 would win in the next bracket, so only the game
  // count can make the bot lose.
  const PlayerStatistics novice = stats(4, 4, 0);
  EXPECT_FALSE(BotWinsTurnBasedMatch(sixty, false, &novice, 1));
  const PlayerStatistics learner = stats(5, 5, 5);
  EXPECT_TRUE(BotWinsTurnBasedMatch(sixty, false, &learner, 90));
  EXPECT_FALSE(BotWinsTurnBasedMatch(sixty, false, &learner, 91));

  // From 10 games: the bot wins while the player's bot losses stay below 60 %.
  const PlayerStatistics strong = stats(10, 10, 5);  // lost 50 %
  // The roll no longer matters here: 100 would lose in the 5 to 9 bracket, yet 5 * 100 < 60 * 10
  // makes the bot win.
  EXPECT_TRUE(BotWinsTurnBasedMatch(sixty, false, &strong, 100));
  const PlayerStatistics atTarget = stats(10, 10, 4);  // lost exactly 60 %
  // With 6 lost games both sides are 600, and the strict comparison turns equality into a loss for
  // the bot.
  EXPECT_FALSE(BotWinsTurnBasedMatch(sixty, false, &atTarget, 1));
  // Enough games overall but none against bots, so there is no share to compare and the bot loses.
  const PlayerStatistics noBotGames = stats(12, 0, 0);
  EXPECT_FALSE(BotWinsTurnBasedMatch(sixty, false, &noBotGames, 1));
}

TEST(BotDifficultyComponentTest, TurnBasedRangeAimsFromTheLeadingTotal) {
  const BotDifficultyComponent difficulty = Difficulty(0, 0, {20, 60}, {10, 50});
  struct Case {
    bool toWin;
    int botTotal, playerReference, min, max;
  };
  // First row: the leading total is 500, the aim 520 to 560, and less the bot's 300 that gives 220
  // to 260. Last row: the aim 450 to 490 less 480 gives -30 to 10, and the negative end brings in
  // the fallback.
  const std::vector<Case> cases = {
      {true, 300, 500, 220, 260},   // behind: catch up past the player
      {true, 500, 300, 20, 60},     // ahead: lead by the win offsets
      {false, 300, 500, 150, 190},  // behind the player by 10 to 50 after the turn
      {false, 500, 300, 100, 200},  // would have to score below 0: the fallback range
      {false, 480, 500, 100, 200},  // one end negative is enough
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.toWin << " " << c.botTotal << " " << c.playerReference);
    const auto range = GetTurnBasedScoreRange(difficulty, c.toWin, c.botTotal, c.playerReference);
    // Stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(range);
    EXPECT_EQ(range->min, c.min);
    EXPECT_EQ(range->max, c.max);
  }
}

}  // namespace
}  // namespace game
