/*
 * Checks the matching of score conditions and the value lists built for submitted scores and
 * completed matches. Small builders make conditions, and the fixture turns them into an action and
 * runs it through MatchScoreAction with a fake requirement check, a current score and a division
 * lookup. Many tests are tables whose rows carry their expected result, so a new rule can often be
 * covered by adding a row. The second group calls the value builders directly and checks both the
 * contents and the order of the lists.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "schema/game/progression/AchievementScoreAction.h"
#include "schema/game/testing/FakeRequirementManager.h"

namespace game {
namespace {

// No score flag is set, so a passing condition offers nothing to the override unless the test sets
// a flag itself.
AchievementScoreRequirement IntCondition(AchievementScoreRequirementType type, RequirementCheckType check, int value) {
  AchievementScoreRequirement condition;
  condition.set_type(type);
  condition.mutable_int_req()->set_check_type(check);
  condition.mutable_int_req()->set_value(value);
  return condition;
}

AchievementScoreRequirement TextCondition(AchievementScoreRequirementType type, const std::string& value) {
  AchievementScoreRequirement condition;
  condition.set_type(type);
  condition.mutable_string_req()->set_value(value);
  return condition;
}

// Sets the value flag because the custom tests return an increment, which reaches the override
// only through that flag.
AchievementScoreRequirement CustomCondition(AchievementScoreRequirementType type, const std::string& name) {
  AchievementScoreRequirement condition;
  condition.set_type(type);
  condition.mutable_custom_req()->set_value(name);
  condition.set_use_value_as_score(true);
  return condition;
}

// Makes the condition depend on `subject`; it turns inactive once the test calls `check.Fail` with
// the same subject.
AchievementScoreRequirement Gated(AchievementScoreRequirement condition, const std::string& subject) {
  *condition.mutable_active_requirements() = FakeRequirementManager::With({subject});
  return condition;
}

// Takes its argument by value, so the caller's condition keeps its own flags.
AchievementScoreRequirement ValueAsScore(AchievementScoreRequirement condition) {
  condition.set_use_value_as_score(true);
  return condition;
}

// Passing std::nullopt means no list at all, which is not the same as an empty list of values.
AchievementScoreAttempt Attempt(std::optional<AchievementScoreValues> values, int increment = 1) {
  return {SubmitScore, std::move(values), increment};
}

class AchievementScoreActionTest : public ::testing::Test {
 protected:
  // The context is built anew on each call, so a test may change `score` or `division` between two
  // matches.
  AchievementScoreMatch Match(std::vector<AchievementScoreRequirement> all,
                              std::vector<AchievementScoreRequirement> any, const AchievementScoreAttempt& attempt) {
    AchievementScoreAction action;
    for (auto& condition : all) *action.add_all_requirements() = condition;
    for (auto& condition : any) *action.add_any_requirements() = condition;
    return MatchScoreAction(action, attempt, {check, score, division});
  }

  FakeRequirementManager check;
  int score = 0;
  // Empty unless a test assigns it, and an empty lookup counts as no tier reached.
  std::function<std::optional<std::int32_t>(const std::string&)> division;
};

TEST_F(AchievementScoreActionTest, ListsPassFailAndSkipByMode) {
  // Every condition gated on "off" is inactive for the whole test.
  check.Fail("off");
  const AchievementScoreValues points = {{Points, 30}, {Points, 50}};
  const auto atLeast40 = IntCondition(Points, GreaterThanOrEqualTo, 40);
  const auto above90 = IntCondition(Points, GreaterThan, 90);
  // It would pass on the value 30 if it were active. That makes the row with `above90` and this
  // condition in the any list meaningful: the list fails, so an inactive condition cannot rescue
  // it.
  const auto inactive = Gated(IntCondition(Points, EqualTo, 30), "off");
  struct Case {
    const char* name;
    std::vector<AchievementScoreRequirement> all, any;
    std::optional<AchievementScoreValues> values;
    bool passed;
  };
  const std::vector<Case> cases = {
      {"both lists empty", {}, {}, std::nullopt, true},
      {"no values fail a list even of inactive conditions", {inactive}, {}, std::nullopt, false},
      {"no values fail the any list", {}, {atLeast40}, std::nullopt, false},
      {"all mode, every condition inactive", {inactive}, {}, points, true},
      {"any mode, every condition inactive", {}, {inactive}, points, true},
      {"all mode, one active condition fails", {atLeast40, above90}, {}, points, false},
      {"all mode, failing condition inactive", {atLeast40, Gated(above90, "off")}, {}, points, true},
      {"any mode, second passes", {}, {above90, atLeast40}, points, true},
      {"any mode, every active one fails", {}, {above90, inactive}, points, false},
      {"all passes but any fails", {atLeast40}, {above90}, points, false},
      {"no value of the condition's type", {IntCondition(MatchScore, GreaterThan, 0)}, {}, points, false},
  };
  for (const Case& c : cases) {
    // The row's name is printed on failure, since the line number is the same for every row.
    EXPECT_EQ(Match(c.all, c.any, Attempt(c.values)).passed, c.passed) << c.name;
  }
}

TEST_F(AchievementScoreActionTest, OverrideIsTheLargestCandidateOfThePassingConditions) {
  // Two values share one type so that the largest value, 50, and the pass count, 2, are different
  // answers.
  const AchievementScoreValues values = {{Points, 30}, {Points, 50}, {MatchOutcome, std::string("win")}};
  struct Case {
    const char* name;
    std::vector<AchievementScoreRequirement> all, any;
    int override;
  };
  AchievementScoreRequirement passCount = IntCondition(Points, GreaterThan, 0);
  passCount.set_use_pass_count_as_score(true);
  // Carries both flags, since it starts as a copy of `passCount`; the expected 50 shows that the
  // value is preferred to the count of 2.
  AchievementScoreRequirement valueWinsOverCount = ValueAsScore(passCount);
  // In the row shared by both lists, the all list offers the count 2 and the any list offers 30,
  // so the larger, 30, remains. In the row that stops at the first pass, the condition on 50 is
  // not reached, which keeps the result at 30.
  const std::vector<Case> cases = {
      {"largest passing value", {ValueAsScore(IntCondition(Points, GreaterThan, 0))}, {}, 50},
      {"only the values that passed", {ValueAsScore(IntCondition(Points, LessThan, 40))}, {}, 30},
      {"pass count", {passCount}, {}, 2},
      {"value wins over count", {valueWinsOverCount}, {}, 50},
      {"a text's score value is 0", {ValueAsScore(TextCondition(MatchOutcome, "win"))}, {}, 0},
      {"a value of 0 offers nothing", {ValueAsScore(IntCondition(Points, EqualTo, 0))}, {}, 0},
      {"shared by both lists", {passCount}, {ValueAsScore(IntCondition(Points, EqualTo, 30))}, 30},
      {"any mode stops at the first pass",
       {},
       {ValueAsScore(IntCondition(Points, EqualTo, 30)), ValueAsScore(IntCondition(Points, EqualTo, 50))},
       30},
      {"a failing first any condition raises nothing",
       {},
       {ValueAsScore(IntCondition(Points, GreaterThan, 60)), passCount},
       2},
  };
  for (const Case& c : cases) {
    // Looks at the override alone; whether the lists pass is covered by the test above.
    EXPECT_EQ(Match(c.all, c.any, Attempt(values)).override, c.override) << c.name;
  }
  // Negative values never lower the override below 0.
  EXPECT_EQ(Match({ValueAsScore(IntCondition(PointDifference, LessThan, 0))}, {}, Attempt({{{PointDifference, -12}}}))
                .override,
            0);
}

TEST_F(AchievementScoreActionTest, ComparisonsOfTextAndNumbers) {
  struct Case {
    AchievementScoreRequirement condition;
    AchievementScoreValue value;
    bool passes;
  };
  // The text rows cover ASCII and multi-byte white space at either end, and show that inner spaces
  // and letter case still matter. The mixed rows show that text "7" and the number 7 do not match
  // each other in either direction.
  const std::vector<Case> cases = {
      {TextCondition(MatchOutcome, "win"), {MatchOutcome, std::string(" win ")}, true},
      {TextCondition(MatchOutcome, " win\t"), {MatchOutcome, std::string("win")}, true},
      {TextCondition(MatchOutcome, "win"), {MatchOutcome, std::string("\xC2\xA0win\xE3\x80\x80")}, true},
      {TextCondition(MatchOutcome, "win"), {MatchOutcome, std::string("\xE2\x80\x8Awin\xE2\x80\xA8")}, true},
      {TextCondition(MatchOutcome, "win"), {MatchOutcome, std::string("win\xC2\xA1")}, false},  // U+00A1 is no space
      {TextCondition(MatchOutcome, "win"), {MatchOutcome, std::string("Win")}, false},
      {TextCondition(MatchOutcome, "win"), {MatchOutcome, std::string("w in")}, false},
      {TextCondition(ScoreTypeStr, "ThreeOfAKind"), {ScoreTypeStr, GetScoreTypeStr(ThreeOfAKind)}, false},
      {TextCondition(MatchScore, "7"), {MatchScore, 7}, false},
      {IntCondition(MatchScore, EqualTo, 7), {MatchScore, std::string("7")}, false},
      {IntCondition(MatchScore, EqualTo, 7), {MatchScore, 7}, true},
      {IntCondition(MatchScore, EqualTo, 7), {MatchScore, 8}, false},
      {IntCondition(MatchScore, LessThan, 7), {MatchScore, 6}, true},
      {IntCondition(MatchScore, LessThan, 7), {MatchScore, 7}, false},
      {IntCondition(MatchScore, LessThanOrEqualTo, 7), {MatchScore, 7}, true},
      {IntCondition(MatchScore, GreaterThan, 7), {MatchScore, 7}, false},
      {IntCondition(MatchScore, GreaterThan, 7), {MatchScore, 8}, true},
      {IntCondition(MatchScore, GreaterThanOrEqualTo, 7), {MatchScore, 7}, true},
      {IntCondition(MatchScore, NotEqualTo, 7), {MatchScore, 7}, false},
      {IntCondition(MatchScore, NotEqualTo, 7), {MatchScore, 8}, true},
      {IntCondition(MatchScore, static_cast<RequirementCheckType>(9), 7), {MatchScore, 7}, false},
      {[] {
         // No requirement kind is set, so the condition falls to the default branch and fails even
         // though a value of its type is present.
         AchievementScoreRequirement noCase;
         noCase.set_type(MatchScore);
         return noCase;
       }(),
       {MatchScore, 7},
       false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // One condition against one value, so each row's outcome depends on that single comparison.
    EXPECT_EQ(Match({cases[i].condition}, {}, Attempt({{cases[i].value}})).passed, cases[i].passes) << "case " << i;
  }
}

TEST_F(AchievementScoreActionTest, ScoreAsValueMakesTheScoreTheBestValue) {
  score = 40;
  const auto best = CustomCondition(MatchScore, "ScoreAsValue");
  // Against a score of 40 the two values offer 15 and 5, and the larger is kept.
  const auto match = Match({best}, {}, Attempt({{{MatchScore, 55}, {MatchScore, 45}}}));
  EXPECT_TRUE(match.passed);
  EXPECT_EQ(match.override, 15);  // 40 + 15 = the best value
  EXPECT_FALSE(Match({best}, {}, Attempt({{{MatchScore, 40}}})).passed);

  // A copy without the value flag: the test still passes at 55 but no longer offers its 15.
  AchievementScoreRequirement plain = best;
  plain.set_use_value_as_score(false);
  const auto noOverride = Match({plain}, {}, Attempt({{{MatchScore, 55}}}, 1));
  EXPECT_TRUE(noOverride.passed);
  EXPECT_EQ(noOverride.override, 0);  // the attempt's own increment applies

  // Created before the match so that it captures the error logged during it.
  Engine::TestLogSink log;
  // Text that looks like a number is not converted.
  EXPECT_FALSE(Match({best}, {}, Attempt({{{MatchScore, std::string("55")}}})).passed);
  ASSERT_EQ(log.Matching("ScoreAsValue expected an int value").size(), 1u);
  // A custom name the code does not know fails even for a value that would beat the score.
  EXPECT_FALSE(Match({CustomCondition(MatchScore, "BestValue")}, {}, Attempt({{{MatchScore, 55}}})).passed);
}

TEST_F(AchievementScoreActionTest, LeagueDivisionRaisesTheScoreToTheTiersReached) {
  std::vector<std::string> asked;
  // Stands in for the tier lookup and records what it was asked. It returns tier 2 for gold, none
  // for bronze and tier 0 for other leagues.
  division = [&](const std::string& league) -> std::optional<std::int32_t> {
    asked.push_back(league);
    if (league == "bronze") return std::nullopt;
    return league == "gold" ? 2 : 0;
  };
  const auto condition = CustomCondition(StringValue, "LeagueDivision");
  // One point means tier 0 is already counted, so silver can add nothing while gold can.
  score = 1;
  auto match = Match({condition}, {}, Attempt({{{StringValue, std::string("gold")}}}));
  EXPECT_TRUE(match.passed);
  EXPECT_EQ(match.override, 2);  // three tiers reached: 1 + 2
  EXPECT_FALSE(Match({condition}, {}, Attempt({{{StringValue, std::string("silver")}}})).passed);  // 1 > tier 0
  EXPECT_FALSE(Match({condition}, {}, Attempt({{{StringValue, std::string("bronze")}}})).passed);
  // The lookup ran once per attempt and received the league text unchanged.
  EXPECT_EQ(asked, (std::vector<std::string>{"gold", "silver", "bronze"}));

  Engine::TestLogSink log;
  // A number where text is expected is logged and rejected before the lookup is reached.
  EXPECT_FALSE(Match({condition}, {}, Attempt({{{StringValue, 3}}})).passed);
  EXPECT_EQ(log.Matching("LeagueDivision expected a string value").size(), 1u);
}

TEST(AchievementScoreValuesTest, SlotNamesKeepTheirLowerCaseK) {
  // Three names differ from their enumerators; the rest come straight from the enum's declared
  // names.
  const std::vector<std::pair<ScoreType, std::string>> names = {
      {Tens, "Tens"},
      {Jacks, "Jacks"},
      {Queens, "Queens"},
      {Kings, "Kings"},
      {Aces, "Aces"},
      {Sum, "Sum"},
      {ThreeOfAKind, "ThreeOfAkind"},
      {FourOfAKind, "FourOfAkind"},
      {FiveOfAKind, "FiveOfAkind"},
      {SmallRun, "SmallRun"},
      {LargeRun, "LargeRun"},
      {FullHouse, "FullHouse"},
      {RoyalFlush, "RoyalFlush"},
  };
  for (const auto& [slot, name] : names) EXPECT_EQ(GetScoreTypeStr(slot), name);
}

Card MakeCard(CardSuit suit, CardValue value) {
  Card card;
  card.set_suit(suit);
  card.set_value(value);
  return card;
}

// Returns the first entry of the type, and nothing when the type is absent, so a missing count can
// be told from a count of 0. It expects a number: std::get throws if the entry holds text.
std::optional<int> IntOf(const AchievementScoreValues& values, AchievementScoreRequirementType type) {
  for (const auto& value : values) {
    if (value.type == type) return std::get<std::int32_t>(value.value);
  }
  return std::nullopt;
}

TEST(AchievementScoreValuesTest, SubmitScoreCarriesTheSlotItsPointsAndTheCardCounts) {
  // Three Kings and a Joker (jokers carry a suit in the deck but count to no suit).
  const std::vector<Card> cards = {MakeCard(Spades, King), MakeCard(Hearts, King), MakeCard(Spades, King),
                                   MakeCard(Diamonds, Joker)};
  // The list starts with the slot's name, the 32 points and the kind, and the card counts follow.
  const AchievementScoreValues values = MakeSubmitScoreValues(ThreeOfAKind, 32, King, cards);
  // An assertion rather than an expectation, because the lines below index the first three entries
  // and must not run on a shorter list.
  ASSERT_GE(values.size(), 3u);
  EXPECT_EQ(values[0].type, ScoreTypeStr);
  EXPECT_EQ(std::get<std::string>(values[0].value), "ThreeOfAkind");
  EXPECT_EQ(values[1].type, Points);
  EXPECT_EQ(values[2].type, IntValue);
  // The kind travels as the enum number of King, which is 3. The count of Kings is also 3 here,
  // but it is read from ValueKing further down.
  EXPECT_EQ(IntOf(values, IntValue), 3);
  EXPECT_EQ(IntOf(values, SuitSpades), 2);
  EXPECT_EQ(IntOf(values, SuitHearts), 1);
  // The Joker was made with the Diamonds suit, so a result here would mean its suit had been
  // counted.
  EXPECT_EQ(IntOf(values, SuitDiamonds), std::nullopt);
  EXPECT_EQ(IntOf(values, SuitClubs), std::nullopt);
  EXPECT_EQ(IntOf(values, ValueKing), 3);
  EXPECT_EQ(IntOf(values, ValueJoker), 1);
  EXPECT_EQ(IntOf(values, ValueAce), std::nullopt);  // so "ValueAce EqualTo 0" never passes

  // A kind is passed in on purpose, to show that the slot decides whether it is carried.
  const AchievementScoreValues run = MakeSubmitScoreValues(SmallRun, 15, Ten, {MakeCard(Clubs, Ten)});
  EXPECT_EQ(IntOf(run, IntValue), std::nullopt);  // only a three or four of a kind carries the kind
  // Checks the offset arithmetic away from the first enumerator, where a gap or a different order
  // between the enums would show.
  EXPECT_EQ(GetSuitCountType(Diamonds), SuitDiamonds);
  EXPECT_EQ(GetCardValueCountType(Joker), ValueJoker);
}

TEST(AchievementScoreValuesTest, CardCountsComeInTheOrderTheCardsFirstShowThem) {
  // The first Heart adds SuitHearts and ValueKing, the Joker adds ValueJoker alone, and the Ten of
  // Spades adds SuitSpades and ValueTen. The Ten of Hearts repeats both of its types, so it raises
  // two counts to 2 and adds no entry.
  const std::vector<Card> cards = {MakeCard(Hearts, King), MakeCard(Diamonds, Joker), MakeCard(Spades, Ten),
                                   MakeCard(Hearts, Ten)};
  const AchievementScoreValues values = MakeSubmitScoreValues(Sum, 40, std::nullopt, cards);
  std::vector<AchievementScoreRequirementType> types;
  // Starts at 2 to skip the slot's name and the points; no kind entry comes between them and the
  // counts for this slot.
  for (std::size_t i = 2; i < values.size(); ++i) types.push_back(values[i].type);
  EXPECT_EQ(types,
            (std::vector<AchievementScoreRequirementType>{SuitHearts, ValueKing, ValueJoker, SuitSpades, ValueTen}));
  EXPECT_EQ(IntOf(values, SuitHearts), 2);
  EXPECT_EQ(IntOf(values, ValueTen), 2);
}

TEST(AchievementScoreValuesTest, CompleteMatchValuesInOrder) {
  // The facts are filled by position, so the arguments must follow the field order of
  // CompleteMatchFacts. Several neighbouring fields are whole numbers, and the compiler would not
  // notice two of them swapped.
  const AchievementScoreValues values = MakeCompleteMatchValues({"lose", 180, "classic", 0, -25, 1, 2, true});
  std::vector<AchievementScoreRequirementType> types;
  for (const auto& value : values) types.push_back(value.type);
  EXPECT_EQ(types, (std::vector<AchievementScoreRequirementType>{MatchOutcome, MatchScore, MatchMode, MyWinStreak,
                                                                 PointDifference, RoyalFlushCount, FiveOfaKindCount,
                                                                 NoZeros}));
  // A lost match keeps its negative difference, so conditions can compare against values below 0.
  EXPECT_EQ(IntOf(values, PointDifference), -25);
  // The flag true must arrive as the number 1, as IntOf reads numbers.
  EXPECT_EQ(IntOf(values, NoZeros), 1);
}

}  // namespace
}  // namespace game
