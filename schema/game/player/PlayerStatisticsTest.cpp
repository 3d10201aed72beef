/*
 * Pins down how finished matches and turns change a player's statistics record, and how that
 * record travels as JSON to other players' profiles. The fixture tests drive one record through a
 * short run of calls and then read its fields, so the order of the calls is part of what they
 * check: streaks, running means and the best score of the day depend on what came before. The
 * plain tests at the end need no match history; they fill a record by hand, write it out and
 * compare the text, or parse text and look at which values survive.
 */
#include "schema/game/player/PlayerStatistics.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/time/DateTimeExtensions.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace {

using game::MatchResult;
using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;

// Two different ids keep the head-to-head entries apart. The id does not mark a bot; the separate
// flag passed to `Resolve` does.
constexpr std::int64_t Opponent = 4242;
constexpr std::int64_t Bot = 77;

// GoogleTest builds a new fixture for each test, so `stats` starts empty every time. Within one
// test it accumulates, which is why the tests that loop over cases clear it themselves.
class PlayerStatisticsTest : public ::testing::Test {
 protected:
  // Feeds one match into the shared record. The time comes before the opponent here, unlike in
  // `RecordMatchResolved`, so that most calls can leave the opponent and the bot flag at their
  // defaults.
  void Resolve(MatchResult outcome, std::int32_t score, DateTime at, std::int64_t opponent = Opponent,
               bool bot = false) {
    game::RecordMatchResolved(stats, outcome, score, opponent, bot, at);
  }

  // Eight o'clock UTC leaves room for later matches on the same date: adding 10 or 12 hours gives
  // 18:00 and 20:00, still 1 May.
  const DateTime morning{2024, 5, 1, 8, 0, 0, DateTimeKind::Utc};
  game::PlayerStatistics stats;
};

// With no earlier match there is nothing to average or beat, so the single score of 180 becomes
// the mean, the highest score and the best of the day, and the match time is stored with it.
TEST_F(PlayerStatisticsTest, TheFirstCountedMatchSetsTheBaselines) {
  Resolve(MatchResult::Win, 180, morning);
  EXPECT_EQ(stats.games_played(), 1);
  EXPECT_EQ(stats.average_score(), 180);
  EXPECT_EQ(stats.highest_score(), 180);
  EXPECT_EQ(stats.highest_score_today(), 180);
  EXPECT_EQ(game::ToDateTime(stats.highest_score_today_timestamp()), morning);
}

// The win and the loss come first so that the counters, the streak history and both opponent maps
// hold something a draw could wrongly change. They leave a mean of 70, which the draw's 250 then
// moves.
TEST_F(PlayerStatisticsTest, ADrawMovesOnlyGamesScoresAndTheAverage) {
  Resolve(MatchResult::Win, 100, morning);
  Resolve(MatchResult::Loss, 40, morning);
  // A protobuf message copies by value, so this snapshot stays as it was while the draw changes
  // `stats`.
  const game::PlayerStatistics before = stats;
  Resolve(MatchResult::Draw, 250, morning);
  EXPECT_EQ(stats.games_played(), 3);
  EXPECT_EQ(stats.highest_score(), 250);
  EXPECT_EQ(stats.average_score(), 130);  // (250 + 70 x 2) / 3
  EXPECT_EQ(stats.games_won(), before.games_won());
  EXPECT_EQ(stats.games_lost(), before.games_lost());
  EXPECT_EQ(stats.current_win_streak(), before.current_win_streak());
  EXPECT_EQ(stats.prev_win_streak(), before.prev_win_streak());
  EXPECT_EQ(stats.highest_win_streak(), before.highest_win_streak());
  EXPECT_EQ(stats.opponent_wins().at(Opponent), 1);
  EXPECT_EQ(stats.opponent_losses().at(Opponent), 1);
}

// A loss moves the running streak of 3 into `prev_win_streak` and sets the current one to 0. The
// next win starts at 1 and leaves the lost 3 in place, so it can still be restored.
TEST_F(PlayerStatisticsTest, StreaksRiseWithWinsAndARestoredStreakForgetsTheLostOne) {
  for (int i = 0; i < 3; ++i) Resolve(MatchResult::Win, 10, morning);
  Resolve(MatchResult::Loss, 10, morning);
  EXPECT_EQ(stats.prev_win_streak(), 3);
  EXPECT_EQ(stats.current_win_streak(), 0);
  Resolve(MatchResult::Win, 10, morning);
  EXPECT_EQ(stats.current_win_streak(), 1);
  EXPECT_EQ(stats.prev_win_streak(), 3);
  EXPECT_EQ(stats.highest_win_streak(), 3);
  EXPECT_EQ(stats.games_won(), 4);
  EXPECT_EQ(stats.games_lost(), 1);
  EXPECT_EQ(stats.opponent_wins().at(Opponent), 4);

  // Restoring replaces the current streak and does not add to it: the 1 already won becomes 3, not
  // 4.
  game::RestoreWinStreak(stats, 3);
  EXPECT_EQ(stats.current_win_streak(), 3);
  EXPECT_EQ(stats.prev_win_streak(), 0);
}

// A bot match raises the bot counters and also enters the head-to-head maps under the bot's id. An
// id of -1 is a key like any other.
TEST_F(PlayerStatisticsTest, BotMatchesCountApartAndEachOpponentHasItsOwnRecord) {
  Resolve(MatchResult::Win, 10, morning, Bot, true);
  Resolve(MatchResult::Loss, 10, morning, Bot, true);
  Resolve(MatchResult::Win, 10, morning, -1);
  EXPECT_EQ(stats.bot_games_played(), 2);
  EXPECT_EQ(stats.bot_games_won(), 1);
  EXPECT_EQ(stats.opponent_wins().at(Bot), 1);
  EXPECT_EQ(stats.opponent_losses().at(Bot), 1);
  EXPECT_EQ(stats.opponent_wins().at(-1), 1);
  // Uses `count` because a win creates no loss entry, and `at` requires the key to exist.
  EXPECT_EQ(stats.opponent_losses().count(-1), 0U);
}

// The mean is carried forward as a rounded integer, so rounding happens after each match and not
// once at the end. For 7, 8, 9 it goes 7, then 7.5 to 8, then (9 + 8 x 2) / 3 = 8.33 to 8.
TEST_F(PlayerStatisticsTest, TheMeanScoreRoundsHalvesToEven) {
  const std::vector<std::pair<std::vector<int>, int>> cases = {
      {{5, 6}, 6},                  // 5.5 -> 6
      {{5, 4}, 4},                  // 4.5 -> 4
      {{7, 8, 9}, 8}, {{0, 3}, 2},  // 1.5 -> 2
      {{3, 0}, 2},                  // 1.5 -> 2
      {{1, 2}, 2},                  // 1.5 -> 2
      {{2, 1}, 2},                  // 1.5 -> 2
      {{2, 3}, 2},                  // 2.5 -> 2
  };
  for (const auto& [scores, expected] : cases) {
    SCOPED_TRACE(::testing::PrintToString(scores));
    // Without the reset, the games and the mean of the previous case would weigh into this one.
    stats.Clear();
    for (const int score : scores) Resolve(MatchResult::Draw, score, morning);
    EXPECT_EQ(stats.average_score(), expected);
  }
}

// The stored time marks the day's first match, not the moment of the best score: 150 at 20:00
// raises the best, yet the time stays at 08:00.
TEST_F(PlayerStatisticsTest, TheBestScoreOfTheDayKeepsItsFirstMatchWithinOneUtcDate) {
  Resolve(MatchResult::Win, 120, morning);
  Resolve(MatchResult::Win, 90, morning.AddHours(10));
  EXPECT_EQ(stats.highest_score_today(), 120);
  EXPECT_EQ(game::ToDateTime(stats.highest_score_today_timestamp()), morning);  // the first match of the day
  Resolve(MatchResult::Win, 150, morning.AddHours(12));
  EXPECT_EQ(stats.highest_score_today(), 150);
  EXPECT_EQ(game::ToDateTime(stats.highest_score_today_timestamp()), morning);
}

// The second score is always the lower one, so a best of 30 can only mean that a new day began,
// while 120 means both matches fell on one day.
TEST_F(PlayerStatisticsTest, TheBestScoreOfTheDayStartsAgainOnAnotherCalendarDate) {
  struct Case {
    const char* name;
    DateTime first;
    DateTime second;
    std::int32_t expectedBest;
  };
  const std::vector<Case> cases = {
      {"the next day", morning, morning.AddDays(1), 30},
      {"the same date a year later", morning, DateTime(2025, 5, 1, 8, 0, 0, DateTimeKind::Utc), 30},
      // Both are day 60 of their year.
      {"the same day of another year", DateTime(2023, 3, 1, 12, 0, 0, DateTimeKind::Utc),
       DateTime(2024, 2, 29, 12, 0, 0, DateTimeKind::Utc), 30},
      {"one second before midnight UTC and the same date", DateTime(2024, 5, 1, 0, 0, 0, DateTimeKind::Utc),
       DateTime(2024, 5, 1, 23, 59, 59, DateTimeKind::Utc), 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stats.Clear();
    Resolve(MatchResult::Win, 120, c.first);
    Resolve(MatchResult::Win, 30, c.second);
    EXPECT_EQ(stats.highest_score_today(), c.expectedBest);
    // The expected best also tells which time must be stored: a new day takes the second match's
    // time, the same day keeps the first's.
    EXPECT_EQ(game::ToDateTime(stats.highest_score_today_timestamp()), c.expectedBest == 30 ? c.second : c.first);
  }
}

// The new mean is built from the stored, already truncated one, so after 5 and 6 it continues from
// 5 and not 5.5. The turns share the entry at index 0, and the list does not grow.
TEST_F(PlayerStatisticsTest, SocialTurnsKeepTheBestAndATruncatedMeanInRoundZero) {
  game::RecordSocialTurnEnded(stats, 5);
  EXPECT_EQ(stats.average_score_by_round_index(0), 5);
  game::RecordSocialTurnEnded(stats, 6);
  EXPECT_EQ(stats.average_score_by_round_index(0), 5);  // 11 / 2
  EXPECT_EQ(stats.total_rounds_by_index(0), 2);
  EXPECT_EQ(stats.best_turn(), 6);
  EXPECT_EQ(stats.average_score_by_round_index_size(), 1);
  // The negative turn tells truncation from rounding down: -10 / 3 gives -3, where rounding down
  // would give -4. It also must not lower the best turn.
  game::RecordSocialTurnEnded(stats, -20);  // truncation toward zero: (-20 + 10) / 3
  EXPECT_EQ(stats.average_score_by_round_index(0), -3);
  EXPECT_EQ(stats.best_turn(), 6);
}

// The level passed along with -1 is ignored: 4 goes in and 1 is stored.
TEST_F(PlayerStatisticsTest, AnUnequippedTileHasLevelOne) {
  game::SetEquippedTile(stats, 111719, 4);
  EXPECT_EQ(stats.equipped_tile_etid(), 111719);
  EXPECT_EQ(stats.equipped_tile_level(), 4);
  game::SetEquippedTile(stats, -1, 4);
  EXPECT_EQ(stats.equipped_tile_etid(), -1);
  EXPECT_EQ(stats.equipped_tile_level(), 1);
}

// Compares the exact text, so field names, field order and spacing all matter. The opponent id is
// 2^53 + 1, which a double cannot hold, and it must keep every digit as a string key. The tile set
// to 0 equals the field's default and is therefore missing from the output.
TEST(PublishedMatchStatsTest, TheProfileFormIsTheRecordsJson) {
  game::PlayerStatistics stats;
  stats.set_games_played(12);
  stats.set_equipped_tile_etid(0);
  (*stats.mutable_opponent_wins())[9007199254740993] = 2;
  *stats.mutable_highest_score_today_timestamp() =
      game::ToTimestamp(Vevidu::Common::DateTimeExtensions::FromUnixTime(1700000000));
  EXPECT_EQ(game::ToMatchStatsJson(stats), R"({"gamesPlayed":12,"opponentWins":{"9007199254740993":2},)"
                                           R"("highestScoreTodayTimestamp":"2023-11-14T22:13:20Z"})");
}

// The play time and the opponent map are filled in but must come back empty, since the reader
// drops keys that profiles do not show.
TEST(PublishedMatchStatsTest, ReadingBackKeepsTheShownKeysWithTheirDefaults) {
  game::PlayerStatistics mine;
  mine.set_games_played(12);
  mine.set_games_won(7);
  mine.set_best_turn_word("zephyr");
  mine.set_is_vip(true);
  mine.set_seconds_played(1800);  // not a shown key
  (*mine.mutable_opponent_wins())[5] = 1;
  const auto theirs = game::ParseMatchStats(game::ToMatchStatsJson(mine));
  ASSERT_TRUE(theirs.has_value());
  EXPECT_EQ(theirs->games_played(), 12);
  EXPECT_EQ(theirs->games_won(), 7);
  EXPECT_EQ(theirs->best_turn_word(), "zephyr");
  EXPECT_TRUE(theirs->is_vip());
  EXPECT_EQ(theirs->seconds_played(), 0);
  EXPECT_TRUE(theirs->opponent_wins().empty());
  // No tile, or tile 0, reads back as none at level 1.
  EXPECT_EQ(theirs->equipped_tile_etid(), -1);
  EXPECT_EQ(theirs->equipped_tile_level(), 1);
}

// A value of the wrong kind costs only its own field, not the whole record: the quoted "40" is
// read as 40, while 2.5, "x" and the number 1 for a flag fall back to defaults. The unknown key is
// skipped.
TEST(PublishedMatchStatsTest, ReadingToleratesOtherClientsAndRefusesNonObjects) {
  const auto parsed = game::ParseMatchStats(
      R"({"gamesPlayed":"40","highestScore":2.5,"bestTurn":"x","equippedTileEtid":111725,"futureKey":[1],"isVip":1})");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->games_played(), 40);
  EXPECT_EQ(parsed->highest_score(), 0);
  EXPECT_EQ(parsed->best_turn(), 0);
  EXPECT_EQ(parsed->equipped_tile_etid(), 111725);
  EXPECT_FALSE(parsed->is_vip());
  // Arrays, bare values and a cut-off object give no result at all, unlike the object without keys
  // below, which is accepted.
  for (const char* text : {"", "[1,2]", "42", "\"text\"", "{\"gamesPlayed\":", "null"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(game::ParseMatchStats(text).has_value());
  }
  EXPECT_TRUE(game::ParseMatchStats("{}").has_value());
}

}  // namespace
