#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

#include "game/match/tuning_cards.pb.h"
#include "game/progression/tuning_achievements.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// One value of a scoring attempt: a typed whole number or text.
struct AchievementScoreValue {
  AchievementScoreRequirementType type = TestRequirement;
  std::variant<std::int32_t, std::string> value;
};
using AchievementScoreValues = std::vector<AchievementScoreValue>;

// What the game raises at a point of play. An action raised without values
// carries no list at all, which fails every non-empty condition list.
struct AchievementScoreAttempt {
  AchievementScoreActionType type = TestAction;
  std::optional<AchievementScoreValues> values;
  std::int32_t increment = 1;
};

// What the conditions read of the achievement being scored.
struct AchievementScoreTestContext {
  // Gates the conditions through their `active_requirements`.
  RequirementCheck requirements;
  std::int32_t currentScore = 0;
  // "LeagueDivision": the highest tier index whose valid goal names a league
  // tier at or below the position of the given league tier id; none when no
  // tier qualifies. Unset: no tier qualifies.
  std::function<std::optional<std::int32_t>(const std::string& leagueTierId)> highestTierForDivision;
};

// The outcome of both condition lists. `override` is the largest candidate
// the passing conditions offered (0 when none did); from 1 up it replaces the
// attempt's increment.
struct AchievementScoreMatch {
  bool passed = false;
  std::int32_t override = 0;
};

// Every active condition must pass; inactive ones are skipped. Raises `override`.
bool EvaluateAllScoreRequirements(const google::protobuf::RepeatedPtrField<AchievementScoreRequirement>& conditions,
                                  const AchievementScoreAttempt& attempt, const AchievementScoreTestContext& context,
                                  std::int32_t& override);
// One active condition must pass, and later ones are not tried; a list whose
// conditions are all inactive passes. Raises `override`.
bool EvaluateAnyScoreRequirements(const google::protobuf::RepeatedPtrField<AchievementScoreRequirement>& conditions,
                                  const AchievementScoreAttempt& attempt, const AchievementScoreTestContext& context,
                                  std::int32_t& override);
// `all_requirements` and then `any_requirements`, sharing one override. The
// attempt's type is not compared here.
AchievementScoreMatch MatchScoreAction(const AchievementScoreAction& action, const AchievementScoreAttempt& attempt,
                                       const AchievementScoreTestContext& context);

// The slot names that `ScoreTypeStr` carries ("ThreeOfAkind", with a lower-case k).
std::string GetScoreTypeStr(ScoreType slot);
// The value type of a suit count (501 + suit) and of a card-value count (505 + value).
AchievementScoreRequirementType GetSuitCountType(CardSuit suit);
AchievementScoreRequirementType GetCardValueCountType(CardValue value);

// The per-suit and per-value counts of the scoring cards, each type where it
// first occurs (a card's suit before its value), only counts above 0. A Joker
// counts towards `ValueJoker` and towards no suit.
void AppendCardCountValues(AchievementScoreValues& values, const std::vector<Card>& cards);

// The values of `SubmitScore`: the slot's name, its points, the card value of
// the kind for a three or four of a kind, then the card counts.
AchievementScoreValues MakeSubmitScoreValues(ScoreType slot, std::int32_t points, std::optional<CardValue> kindValue,
                                             const std::vector<Card>& scoringCards);

// The values of `CompleteMatch`, in the order the action carries them.
struct CompleteMatchFacts {
  std::string outcome;  // "win", "lose" or "draw"
  std::int32_t score = 0;
  std::string mode;
  std::int32_t winStreak = 0;
  std::int32_t pointDifference = 0;
  std::int32_t royalFlushCount = 0;
  std::int32_t fiveOfAKindCount = 0;
  bool noZeros = false;
};
AchievementScoreValues MakeCompleteMatchValues(const CompleteMatchFacts& facts);

}  // namespace game
