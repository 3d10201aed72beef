/*
 * Keeps a player's running match statistics and converts them to and from JSON.
 * RecordMatchResolved counts the game first and then works out streaks, bests and the average from
 * the updated counters, so the order inside it matters; RecordSocialTurnEnded keeps a separate
 * mean per turn. Counters stop at the int32 limit instead of wrapping. JSON is read through a
 * generic object rather than the message, so one missing or mistyped field falls back alone
 * without losing the rest.
 */
#include "schema/game/player/PlayerStatistics.h"

#include <google/protobuf/struct.pb.h>
#include <google/protobuf/util/json_util.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/SaturateInt32.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace game {

using Vevidu::Common::DateTime;

namespace {

std::int32_t SaturatedAdd(std::int32_t value, std::int32_t increment) {
  return Vevidu::Common::SaturateInt32(static_cast<std::int64_t>(value) + increment);
}

// Halves go to the even neighbour under the default rounding mode.
std::int32_t RoundHalfToEven(float value) {
  const float rounded = std::nearbyint(value);
  // Written as a negated comparison so that NaN, for which every comparison is false, also lands
  // here and never reaches the cast.
  if (!(rounded > static_cast<float>(std::numeric_limits<std::int32_t>::min()))) {
    return std::numeric_limits<std::int32_t>::min();
  }
  // The int32 maximum becomes 2147483648 as a float, one above the range, so a value equal to it
  // must be clamped before the cast too.
  if (!(rounded < static_cast<float>(std::numeric_limits<std::int32_t>::max()))) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(rounded);
}

void RecordBestOfDay(PlayerStatistics& stats, std::int32_t score, DateTime gameTime) {
  // The whole calendar date in UTC: a day of the year alone would match the same day a year on.
  const bool sameDay =
      stats.has_highest_score_today_timestamp() &&
      ToDateTime(stats.highest_score_today_timestamp()).ToUniversalTime().Date() == gameTime.ToUniversalTime().Date();
  // The first score of another day replaces the old best even when lower: 300 yesterday and 120
  // today leave 120. The stored time then stays that of the day's first match.
  if (!sameDay) {
    stats.set_highest_score_today(score);
    *stats.mutable_highest_score_today_timestamp() = ToTimestamp(gameTime);
    return;
  }
  stats.set_highest_score_today(std::max(stats.highest_score_today(), score));
}

// The sum is taken exactly (64 bits, where 32 could wrap, and unlike a float
// product it stays exact for long histories); then one single-precision division.
void RecordAverageScore(PlayerStatistics& stats, std::int32_t score) {
  // games_played must already include this game; it is also the divisor, so it may not be 0. With
  // 3 games, an average of 10 and a score of 15, the sum is 2 * 10 + 15 = 35, and 35 / 3 rounds to
  // 12. The rounded average feeds the next call.
  const std::int64_t sum = static_cast<std::int64_t>(stats.games_played() - 1) * stats.average_score() + score;
  stats.set_average_score(RoundHalfToEven(static_cast<float>(sum) / static_cast<float>(stats.games_played())));
}

std::optional<std::int32_t> ToInt32(const google::protobuf::Value& value) {
  double number = 0;
  if (value.kind_case() == google::protobuf::Value::kNumberValue) {
    number = value.number_value();
  } else if (value.kind_case() == google::protobuf::Value::kStringValue) {
    // The JSON form may also write a 32-bit integer as text.
    const std::string& text = value.string_value();
    std::int32_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be a number: "12a", an empty string and "+5" are refused, as from_chars
    // takes no leading plus.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return parsed;
  } else {
    return std::nullopt;
  }
  // Accepts 12.0 but not 12.5. NaN differs from itself and fails the first test, infinities fail
  // the range tests, and all this comes before the cast, which is undefined for values out of
  // range.
  if (std::trunc(number) != number || number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(number);
}

}  // namespace

void RecordMatchResolved(PlayerStatistics& stats, MatchResult outcome, std::int32_t score, std::int64_t opponentId,
                         bool opponentIsBot, DateTime gameTime) {
  stats.set_games_played(SaturatedAdd(stats.games_played(), 1));
  if (opponentIsBot) stats.set_bot_games_played(SaturatedAdd(stats.bot_games_played(), 1));
  // An outcome that is neither Win nor Loss leaves the streaks and opponent tallies alone but
  // still counts as a game and enters the bests and the average.
  if (outcome == MatchResult::Win) {
    if (opponentIsBot) stats.set_bot_games_won(SaturatedAdd(stats.bot_games_won(), 1));
    stats.set_games_won(SaturatedAdd(stats.games_won(), 1));
    stats.set_current_win_streak(SaturatedAdd(stats.current_win_streak(), 1));
    stats.set_highest_win_streak(std::max(stats.highest_win_streak(), stats.current_win_streak()));
    // The map's operator[] creates a 0 entry for an opponent not beaten before, so the first win
    // makes 1.
    auto& wins = (*stats.mutable_opponent_wins())[opponentId];
    wins = SaturatedAdd(wins, 1);
  } else if (outcome == MatchResult::Loss) {
    // Copied before the reset, or it would hold 0. A second loss in a row does overwrite it with
    // 0.
    stats.set_prev_win_streak(stats.current_win_streak());
    stats.set_current_win_streak(0);
    stats.set_games_lost(SaturatedAdd(stats.games_lost(), 1));
    auto& losses = (*stats.mutable_opponent_losses())[opponentId];
    losses = SaturatedAdd(losses, 1);
  }
  stats.set_highest_score(std::max(stats.highest_score(), score));
  RecordBestOfDay(stats, score, gameTime);
  RecordAverageScore(stats, score);
}

void RecordSocialTurnEnded(PlayerStatistics& stats, std::int32_t turnScore) {
  stats.set_best_turn(std::max(stats.best_turn(), turnScore));
  if (stats.average_score_by_round_index().empty()) {
    stats.add_average_score_by_round_index(0);
    stats.add_total_rounds_by_index(0);
  }
  // The two lists run in parallel; a save that carries only one gets its twin.
  if (stats.total_rounds_by_index().empty()) stats.add_total_rounds_by_index(0);
  // Both old values are read before either is written, since the new mean needs the old count.
  // After 4 turns with mean 20, a turn of 31 gives (31 + 80) / 5 = 22; integer division drops the
  // fraction, unlike the match average.
  const std::int64_t turns = stats.total_rounds_by_index(0);
  const std::int64_t mean = stats.average_score_by_round_index(0);
  stats.set_total_rounds_by_index(0, SaturatedAdd(static_cast<std::int32_t>(turns), 1));
  stats.set_average_score_by_round_index(0, static_cast<std::int32_t>((turnScore + mean * turns) / (turns + 1)));
}

void RestoreWinStreak(PlayerStatistics& stats, std::int32_t streak) {
  // The next win builds on this value: restoring 5 makes that win number 6. The highest streak is
  // not touched here.
  stats.set_current_win_streak(streak);
  stats.set_prev_win_streak(0);
}

void SetEquippedTile(PlayerStatistics& stats, std::int32_t tileEtid, std::int32_t tileLevel) {
  stats.set_equipped_tile_etid(tileEtid);
  // For -1 the level passed in is ignored.
  stats.set_equipped_tile_level(tileEtid == -1 ? 1 : tileLevel);
}

std::string ToMatchStatsJson(const PlayerStatistics& stats) {
  std::string json;
  // The record holds nothing the JSON form cannot write but an out-of-range
  // timestamp, which ToTimestamp never makes.
  (void)google::protobuf::util::MessageToJsonString(stats, &json);
  return json;
}

std::optional<PlayerStatistics> ParseMatchStats(std::string_view json) {
  google::protobuf::Struct object;
  // A Struct parses only from a JSON object, so a list or malformed text gives nullopt, while an
  // empty object gives a record of fallbacks. Its numbers are doubles, which hold every int32
  // exactly.
  if (!google::protobuf::util::JsonStringToMessage(json, &object).ok()) return std::nullopt;
  const auto& fields = object.fields();
  const auto intOr = [&fields](const char* key, std::int32_t fallback) {
    const auto found = fields.find(key);
    if (found == fields.end()) return fallback;
    // A value that is present but unreadable is treated like a missing key.
    return ToInt32(found->second).value_or(fallback);
  };

  PlayerStatistics stats;
  stats.set_games_played(intOr("gamesPlayed", 0));
  stats.set_games_won(intOr("gamesWon", 0));
  stats.set_games_lost(intOr("gamesLost", 0));
  stats.set_highest_score(intOr("highestScore", 0));
  stats.set_average_score(intOr("averageScore", 0));
  stats.set_best_turn(intOr("bestTurn", 0));
  stats.set_current_win_streak(intOr("currentWinStreak", 0));
  stats.set_highest_win_streak(intOr("highestWinStreak", 0));
  stats.set_double_letter_played(intOr("doubleLetterPlayed", 0));
  stats.set_triple_letter_played(intOr("tripleLetterPlayed", 0));
  stats.set_double_word_played(intOr("doubleWordPlayed", 0));
  stats.set_triple_word_played(intOr("tripleWordPlayed", 0));
  // These two fall back to the pair that SetEquippedTile stores for -1, not to 0.
  stats.set_equipped_tile_etid(intOr("equippedTileEtid", -1));
  stats.set_equipped_tile_level(intOr("equippedTileLevel", 1));
  if (const auto word = fields.find("bestTurnWord");
      word != fields.end() && word->second.kind_case() == google::protobuf::Value::kStringValue) {
    stats.set_best_turn_word(word->second.string_value());
  }
  // Unlike the integers, a flag written as text is not accepted and leaves the field at its
  // default.
  if (const auto vip = fields.find("isVip");
      vip != fields.end() && vip->second.kind_case() == google::protobuf::Value::kBoolValue) {
    stats.set_is_vip(vip->second.bool_value());
  }
  return stats;
}

}  // namespace game
