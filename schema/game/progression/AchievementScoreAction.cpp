/*
 * Decides whether a scoring attempt satisfies an achievement's conditions, and builds the typed
 * value lists that such attempts carry. Matching runs from the action's two condition lists down
 * to single conditions, each tried on the attempt's values of its own type. A passing value yields
 * a number, and the largest one offered travels back up through a shared `override` reference. The
 * builders at the end must use the same value types and slot spellings that the conditions name,
 * or those conditions find nothing to test.
 */
#include "schema/game/progression/AchievementScoreAction.h"

#include <algorithm>
#include <string_view>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "engine/core/Logger.h"

namespace game {
namespace {

using Conditions = google::protobuf::RepeatedPtrField<AchievementScoreRequirement>;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AchievementScoreAction"); }

// White space (Unicode's White_Space, not only ASCII) removed from both ends.
std::string_view Trim(std::string_view text) {
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t begin = 0;
  // ICU's U8_NEXT moves `next` past one code point and sets `c` negative on malformed bytes.
  // Trimming stops there, so malformed text stays in the comparison.
  while (begin < length) {
    std::int32_t next = begin;
    UChar32 c = 0;
    U8_NEXT(text.data(), next, length, c);
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    begin = next;
  }
  std::int32_t end = length;
  // Bounded by `begin`, so text made of white space alone ends as an empty view instead of
  // crossing over.
  while (end > begin) {
    std::int32_t previous = end;
    UChar32 c = 0;
    U8_PREV(text.data(), begin, previous, c);
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    end = previous;
  }
  // A view into the caller's text, so it must not outlive that text.
  return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

bool Compare(std::int32_t value, RequirementCheckType check, std::int32_t expected) {
  switch (check) {
    case EqualTo: return value == expected;
    case LessThan: return value < expected;
    case LessThanOrEqualTo: return value <= expected;
    case GreaterThan: return value > expected;
    case GreaterThanOrEqualTo: return value >= expected;
    case NotEqualTo: return value != expected;
    default: return false;
  }
}

// Both custom tests return the amount still missing from the current score, not a new total. No
// result means the value fails.
std::optional<std::int32_t> TestCustom(const AchievementScoreRequirementCustom& custom,
                                       const AchievementScoreValue& value, const AchievementScoreTestContext& context) {
  if (custom.value() == "ScoreAsValue") {
    const auto* number = std::get_if<std::int32_t>(&value.value);
    if (number == nullptr) {
      Log().Error("ScoreAsValue expected an int value");
      return std::nullopt;
    }
    // An equal value fails too: with a score of 40, 55 gives 15 and 40 gives nothing.
    if (*number <= context.currentScore) return std::nullopt;
    return *number - context.currentScore;
  }
  if (custom.value() == "LeagueDivision") {
    const auto* text = std::get_if<std::string>(&value.value);
    if (text == nullptr) {
      Log().Error("LeagueDivision expected a string value");
      return std::nullopt;
    }
    const auto tier = context.highestTierForDivision ? context.highestTierForDivision(*text) : std::nullopt;
    if (!tier || context.currentScore > *tier) return std::nullopt;
    // Tier indexes start at 0, so reaching tier 2 means a score of 3; from a score of 1 that
    // offers 2. A score equal to the tier index still gains 1.
    return *tier + 1 - context.currentScore;
  }
  return std::nullopt;
}

// The value's score value when it passes the condition.
std::optional<std::int32_t> TestValue(const AchievementScoreRequirement& condition, const AchievementScoreValue& value,
                                      const AchievementScoreTestContext& context) {
  switch (condition.req_case()) {
    case AchievementScoreRequirement::kStringReq: {
      const auto* text = std::get_if<std::string>(&value.value);
      if (text == nullptr || Trim(*text) != Trim(condition.string_req().value())) return std::nullopt;
      // Text has no number to offer, yet 0 still counts as a pass because failure is the empty
      // optional.
      return 0;
    }
    case AchievementScoreRequirement::kIntReq: {
      const auto* number = std::get_if<std::int32_t>(&value.value);
      if (number == nullptr || !Compare(*number, condition.int_req().check_type(), condition.int_req().value())) {
        return std::nullopt;
      }
      return *number;
    }
    case AchievementScoreRequirement::kCustomReq: return TestCustom(condition.custom_req(), value, context);
    default: return std::nullopt;
  }
}

// Tries an active condition on the attempt's values of its type; a passing
// condition offers its candidate to `override`.
bool TestCondition(const AchievementScoreRequirement& condition, const AchievementScoreValues& values,
                   const AchievementScoreTestContext& context, std::int32_t& override) {
  std::int32_t passCount = 0;
  // Optional rather than 0, so a negative passing value is kept as the largest instead of being
  // mistaken for none.
  std::optional<std::int32_t> largest;
  for (const AchievementScoreValue& value : values) {
    if (value.type != condition.type()) continue;
    const auto scoreValue = TestValue(condition, value, context);
    if (!scoreValue) continue;
    ++passCount;
    if (!largest || *scoreValue > *largest) largest = scoreValue;
  }
  if (passCount == 0) return false;
  // The value flag wins when both flags are set. `largest` holds a number here, since at least one
  // value passed.
  if (condition.use_value_as_score()) {
    override = std::max(override, *largest);
  } else if (condition.use_pass_count_as_score()) {
    override = std::max(override, passCount);
  }
  return true;
}

// Inactive conditions are skipped by both list modes, so they neither pass nor fail a list.
bool IsActive(const AchievementScoreRequirement& condition, const AchievementScoreTestContext& context) {
  return context.requirements.Passes(condition.active_requirements());
}

}  // namespace

bool EvaluateAllScoreRequirements(const Conditions& conditions, const AchievementScoreAttempt& attempt,
                                  const AchievementScoreTestContext& context, std::int32_t& override) {
  // Has to come before the check for values: an empty list passes even when the attempt carries
  // none.
  if (conditions.empty()) return true;
  if (!attempt.values) return false;
  for (const AchievementScoreRequirement& condition : conditions) {
    if (!IsActive(condition, context)) continue;
    // Candidates from conditions before the failing one stay in `override`, so read it together
    // with the result.
    if (!TestCondition(condition, *attempt.values, context, override)) return false;
  }
  return true;
}

bool EvaluateAnyScoreRequirements(const Conditions& conditions, const AchievementScoreAttempt& attempt,
                                  const AchievementScoreTestContext& context, std::int32_t& override) {
  if (conditions.empty()) return true;
  if (!attempt.values) return false;
  // Separates a list with nothing active, which passes, from one whose active conditions were
  // tried and failed.
  bool anyActiveFailed = false;
  for (const AchievementScoreRequirement& condition : conditions) {
    if (!IsActive(condition, context)) continue;
    if (TestCondition(condition, *attempt.values, context, override)) return true;
    anyActiveFailed = true;
  }
  return !anyActiveFailed;
}

AchievementScoreMatch MatchScoreAction(const AchievementScoreAction& action, const AchievementScoreAttempt& attempt,
                                       const AchievementScoreTestContext& context) {
  AchievementScoreMatch match;
  // The any list is not tried once the all list fails, so it adds no candidate then.
  match.passed = EvaluateAllScoreRequirements(action.all_requirements(), attempt, context, match.override) &&
                 EvaluateAnyScoreRequirements(action.any_requirements(), attempt, context, match.override);
  return match;
}

// Text conditions compare case-sensitively against these names, so changing a spelling here stops
// the conditions that use it from matching.
std::string GetScoreTypeStr(ScoreType slot) {
  switch (slot) {
    case ThreeOfAKind: return "ThreeOfAkind";
    case FourOfAKind: return "FourOfAkind";
    case FiveOfAKind: return "FiveOfAkind";
    default: return ScoreType_Name(slot);
  }
}

// Relies on the count types following the same order as the suits without gaps; the card-value
// function below relies on the same for values.
AchievementScoreRequirementType GetSuitCountType(CardSuit suit) {
  return static_cast<AchievementScoreRequirementType>(SuitSpades + static_cast<int>(suit));
}

AchievementScoreRequirementType GetCardValueCountType(CardValue value) {
  return static_cast<AchievementScoreRequirementType>(ValueTen + static_cast<int>(value));
}

void AppendCardCountValues(AchievementScoreValues& values, const std::vector<Card>& cards) {
  // Counting starts at this index, so entries already in the list are not increased even if they
  // share a type.
  const std::size_t first = values.size();
  const auto count = [&values, first](AchievementScoreRequirementType type) {
    for (std::size_t i = first; i < values.size(); ++i) {
      if (values[i].type == type) {
        values[i].value = std::get<std::int32_t>(values[i].value) + 1;
        return;
      }
    }
    values.push_back({type, 1});
  };
  for (const Card& card : cards) {
    // A card with an unknown value is dropped whole, including its suit. One with an unknown suit
    // still counts towards its value.
    if (card.value() < 0 || card.value() >= CardValue_ARRAYSIZE) continue;
    if (card.value() != Joker && card.suit() >= 0 && card.suit() < CardSuit_ARRAYSIZE) {
      count(GetSuitCountType(card.suit()));
    }
    count(GetCardValueCountType(card.value()));
  }
}

AchievementScoreValues MakeSubmitScoreValues(ScoreType slot, std::int32_t points, std::optional<CardValue> kindValue,
                                             const std::vector<Card>& scoringCards) {
  AchievementScoreValues values = {{ScoreTypeStr, GetScoreTypeStr(slot)}, {Points, points}};
  // For other slots a given kind is ignored.
  if (kindValue && (slot == ThreeOfAKind || slot == FourOfAKind)) {
    values.push_back({IntValue, static_cast<std::int32_t>(*kindValue)});
  }
  AppendCardCountValues(values, scoringCards);
  return values;
}

// The flag is carried as 1 or 0 because a value holds a whole number or text, so conditions on it
// are number comparisons.
AchievementScoreValues MakeCompleteMatchValues(const CompleteMatchFacts& facts) {
  return {
      {MatchOutcome, facts.outcome},
      {MatchScore, facts.score},
      {MatchMode, facts.mode},
      {MyWinStreak, facts.winStreak},
      {PointDifference, facts.pointDifference},
      {RoyalFlushCount, facts.royalFlushCount},
      {FiveOfaKindCount, facts.fiveOfAKindCount},
      {NoZeros, facts.noZeros ? 1 : 0},
  };
}

}  // namespace game
