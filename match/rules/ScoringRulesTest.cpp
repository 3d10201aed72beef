/*
 * Checks scoring against hands and scorecards written out as literals. Card text such as "Ks Xs"
 * is parsed into cards, evaluated into a map of slots, and rendered back to text, so a table row
 * can state the whole expected outcome in one string. The totals need no hand: two small builders
 * make bare slot records, which feed the scorecard and turn sums. The description tests put a fake
 * localizer in place first and then read back the lookups it recorded. Tests share no state, so
 * they can run alone or in any order.
 */
#include "match/rules/ScoringRules.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "match/testing/TestCards.h"
#include "schema/game/match/PlayerTurnScore.h"

namespace Vevidu::Game {
namespace {

using Testing::Hand;
using Testing::Render;
using Testing::RenderCards;

// One hand against every slot it fills, in the evaluation's order.
struct HandCase {
  // Becomes the last part of the generated test's name, so it must be unique in the table and hold
  // only letters and digits.
  const char* name;
  // Cards separated by spaces, value before suit, with X as the value of a Joker. The order
  // matters for rows or tests that look at a slot's cards.
  const char* hand;
  // Takes effect only when the hand itself is a royal flush: four Kings and a Joker with this flag
  // set gain nothing.
  bool bonusRoyalFlush;
  // Adds 700 to the slots of a five of a kind hand, except FiveOfAKind itself and FullHouse, which
  // keep their plain scores.
  bool bonusFiveOfAKind;
  // "Tens 10+450" means a score of 10 with a bonus record of 450; a slot without a plus sign has
  // no bonus.
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HandCase. Without it a failure would print the struct's raw bytes instead of the hand.
void PrintTo(const HandCase& c, std::ostream* os) { *os << c.hand; }

class PossibleScoresTest : public testing::TestWithParam<HandCase> {};

// Comparing one rendered string makes an extra slot, an absent slot, a wrong score and a changed
// order all fail alike.
TEST_P(PossibleScoresTest, FillsExactlyTheseSlots) {
  const HandCase& c = GetParam();
  const ScoreMap scores = ScoringRules::GetPossibleScores(Hand(c.hand), c.bonusRoyalFlush, c.bonusFiveOfAKind);
  EXPECT_EQ(Render(scores), c.expected);
}

// A Joker counts at each upper slot's own points but as 50 in Sum: "Xs Jh Qh Kh Ah" gives Jacks
// 20+20=40 and Sum 50+20+30+40+50=190. Of-a-kind slots count the cards they need at the value's
// points and further matching cards at their own: "Ks Kc Kh Xs Xc" gives ThreeOfAKind
// 3*40+50+50=220 but FourOfAKind 4*40+50=210. When two values reach three of a kind, the one worth
// more wins. The closing lambda names the tests after their rows.
INSTANTIATE_TEST_SUITE_P(
    Hands, PossibleScoresTest,
    testing::Values(HandCase{"RoyalFlush", "Ts Js Qs Ks As", false, false,
                             "Tens 10, Jacks 20, Queens 30, Kings 40, Aces 50, Sum 150, SmallRun 200, LargeRun 400, "
                             "RoyalFlush 450"},
                    HandCase{"LargeRunOfMixedSuits", "Th Js Qs Ks As", false, false,
                             "Tens 10, Jacks 20, Queens 30, Kings 40, Aces 50, Sum 150, SmallRun 200, LargeRun 400"},
                    HandCase{"SmallRunFromJack", "Jh Qs Kd Ac Ac", false, false,
                             "Jacks 20, Queens 30, Kings 40, Aces 100, Sum 190, SmallRun 200"},
                    HandCase{"NoRunWithoutFourConsecutiveValues", "Js Qs Ks Kc Kh", false, false,
                             "Jacks 20, Queens 30, Kings 120, Sum 170, ThreeOfAKind 120"},
                    HandCase{"JokerStandsForTheTenOfARoyalFlush", "Xs Jh Qh Kh Ah", false, false,
                             "Tens 10, Jacks 40, Queens 60, Kings 80, Aces 100, Sum 190, SmallRun 200, LargeRun 400, "
                             "RoyalFlush 450"},
                    HandCase{"JokerRunWithMixedSuitsIsNoFlush", "Xs Jh Qd Kh Ah", false, false,
                             "Tens 10, Jacks 40, Queens 60, Kings 80, Aces 100, Sum 190, SmallRun 200, LargeRun 400"},
                    HandCase{"SpareJokerInARun", "Ts Jh Qd Kc Xs", false, false,
                             "Tens 20, Jacks 40, Queens 60, Kings 80, Aces 50, Sum 150, SmallRun 200, LargeRun 400"},
                    HandCase{"TwoJokersInsideARoyalFlush", "Xs Js Xc Ks As", false, false,
                             "Tens 20, Jacks 60, Queens 60, Kings 120, Aces 150, Sum 210, ThreeOfAKind 150, "
                             "SmallRun 200, LargeRun 400, RoyalFlush 450"},
                    HandCase{"TwoJokersInsideARunOfMixedSuits", "Th Xs Qd Xc Ah", false, false,
                             "Tens 30, Jacks 40, Queens 90, Kings 80, Aces 150, Sum 190, ThreeOfAKind 150, "
                             "SmallRun 200, LargeRun 400"},
                    HandCase{"TwoJokersMakeFiveOfAKind", "Ks Kc Kh Xs Xc", false, false,
                             "Tens 20, Jacks 40, Queens 60, Kings 200, Aces 100, Sum 220, ThreeOfAKind 220, "
                             "FourOfAKind 210, FiveOfAKind 700, FullHouse 300"},
                    HandCase{"FourKingsAndAJoker", "Ks Kc Kh Kd Xs", false, false,
                             "Tens 10, Jacks 20, Queens 30, Kings 200, Aces 50, Sum 210, ThreeOfAKind 210, "
                             "FourOfAKind 210, FiveOfAKind 700"},
                    HandCase{"FourOfOneValueIsNoFullHouse", "Ks Kc Kh Kd Qs", false, false,
                             "Queens 30, Kings 160, Sum 190, ThreeOfAKind 160, FourOfAKind 160"},
                    HandCase{"JokerCompletesAFullHouse", "Ks Kc Kh Qs Xs", false, false,
                             "Tens 10, Jacks 20, Queens 60, Kings 160, Aces 50, Sum 200, ThreeOfAKind 170, "
                             "FourOfAKind 160, FullHouse 300"},
                    HandCase{"ThreeAcesAndTwoQueens", "As Ac Ah Qs Qc", false, false,
                             "Queens 60, Aces 150, Sum 210, ThreeOfAKind 150, FullHouse 300"},
                    HandCase{
                        "HigherOfAKindWins", "As Ac Xs Ks Kc", false, false,
                        "Tens 10, Jacks 20, Queens 30, Kings 120, Aces 150, Sum 230, ThreeOfAKind 150, FullHouse 300"},
                    HandCase{"TwoPairs", "Ts Tc Js Jc Qs", false, false, "Tens 20, Jacks 40, Queens 30, Sum 90"},
                    HandCase{"EmptyHandFillsNothing", "", false, false, ""},
                    HandCase{"ShortHandIsNoFullHouse", "Ks Kc Qs", false, false, "Queens 30, Kings 80, Sum 110"},
                    HandCase{"ThreeOfAKindAndOneCardIsNoFullHouse", "Ks Kc Kh Qs", false, false,
                             "Queens 30, Kings 120, Sum 150, ThreeOfAKind 120"},
                    HandCase{"SecondRoyalFlush", "Ts Js Qs Ks As", true, false,
                             "Tens 10+450, Jacks 20+450, Queens 30+450, Kings 40+450, Aces 50+450, Sum 150+450, "
                             "SmallRun 200+450, LargeRun 400+450, RoyalFlush 450"},
                    HandCase{"SecondFiveOfAKind", "Ks Kc Kh Kd Xs", false, true,
                             "Tens 10+700, Jacks 20+700, Queens 30+700, Kings 200+700, Aces 50+700, Sum 210+700, "
                             "ThreeOfAKind 210+700, FourOfAKind 210+700, FiveOfAKind 700"},
                    HandCase{"SecondFiveOfAKindLeavesTheFullHouseAlone", "Ks Kc Kh Xs Xc", false, true,
                             "Tens 20+700, Jacks 40+700, Queens 60+700, Kings 200+700, Aces 100+700, Sum 220+700, "
                             "ThreeOfAKind 220+700, FourOfAKind 210+700, FiveOfAKind 700, FullHouse 300"},
                    HandCase{"RoyalFlushFlagWithoutARoyalFlush", "Ks Kc Kh Kd Xs", true, false,
                             "Tens 10, Jacks 20, Queens 30, Kings 200, Aces 50, Sum 210, ThreeOfAKind 210, "
                             "FourOfAKind 210, FiveOfAKind 700"},
                    HandCase{"FiveOfAKindFlagWithoutFiveOfAKind", "Ts Js Qs Ks As", false, true,
                             "Tens 10, Jacks 20, Queens 30, Kings 40, Aces 50, Sum 150, SmallRun 200, LargeRun 400, "
                             "RoyalFlush 450"}),
    [](const testing::TestParamInfo<HandCase>& info) { return info.param.name; });

TEST(ScoringRulesTest, SlotsCarryTheirCardsAndTheWholeHand) {
  const auto hand = Hand("Ts Jh Qd Kc Xs");
  const ScoreMap scores = ScoringRules::GetPossibleScores(hand, false, false);
  // A spare Joker takes the place of the run's first card.
  EXPECT_EQ(RenderCards(scores.Find(game::SmallRun)->cards()), "Xs Jh Qd Kc");
  // The large run needs all five cards, so none is spare here and the Joker stands for the missing
  // Ace at the end.
  EXPECT_EQ(RenderCards(scores.Find(game::LargeRun)->cards()), "Ts Jh Qd Kc Xs");
  // An upper slot takes the Jokers along with its own value, which is why this hand's Tens are
  // worth 10+10=20.
  EXPECT_EQ(RenderCards(scores.Find(game::Tens)->cards()), "Ts Xs");

  // Two Jokers fill the two gaps of a run in hand order.
  const ScoreMap twoJokers = ScoringRules::GetPossibleScores(Hand("Th Xs Qd Xc Ah"), false, false);
  // The Jokers stand for the Jack and the King. Ten to King already makes four in a row, so the
  // Ace stays out.
  EXPECT_EQ(RenderCards(twoJokers.Find(game::SmallRun)->cards()), "Th Xs Qd Xc");
  EXPECT_EQ(RenderCards(twoJokers.Find(game::LargeRun)->cards()), "Th Xs Qd Xc Ah");
  // Both Jokers join the Ace, the value worth most in this hand, and the cards keep their order in
  // the hand.
  EXPECT_EQ(RenderCards(twoJokers.Find(game::ThreeOfAKind)->cards()), "Xs Xc Ah");
  // This goes back to the first map, so the expected cards are those of the one-Joker hand.
  EXPECT_EQ(RenderCards(scores.Find(game::Sum)->cards()), "Ts Jh Qd Kc Xs");
  // The record's `hand` is the full hand even where `cards` is only a part of it, as with Tens
  // above.
  for (const game::PlayerTurnScore& score : scores) EXPECT_EQ(RenderCards(score.hand()), "Ts Jh Qd Kc Xs");
}

// The Jokers stand at both ends of the hand to show that the list follows hand order instead of
// putting the Kings first. Even ThreeOfAKind lists all five matching cards, not just three.
TEST(ScoringRulesTest, OfAKindSlotsNameTheirValueAndHoldItsWholeList) {
  const ScoreMap scores = ScoringRules::GetPossibleScores(Hand("Xs Ks Kc Kh Xc"), false, false);
  for (const game::ScoreType type : {game::ThreeOfAKind, game::FourOfAKind, game::FiveOfAKind}) {
    const game::PlayerTurnScore* score = scores.Find(type);
    // An unfilled slot is found as null, so the test has to stop here before the pointer is read.
    ASSERT_NE(score, nullptr) << type;
    EXPECT_EQ(score->of_a_kind_value(), game::King);
    EXPECT_EQ(RenderCards(score->cards()), "Xs Ks Kc Kh Xc");
  }
}

TEST(ScoringRulesTest, TheRepeatBonusIsAFullCopyOfTheRepeatedSlot) {
  const ScoreMap scores = ScoringRules::GetPossibleScores(Hand("Ts Js Qs Ks As"), true, false);
  // A reference to the record in the map, valid only while `scores` lives; the map is therefore a
  // named local.
  const game::PlayerTurnScore& sum = *scores.Find(game::Sum);
  ASSERT_TRUE(sum.has_bonus_score());
  EXPECT_EQ(sum.bonus_score().type(), game::RoyalFlush);
  EXPECT_EQ(RenderCards(sum.bonus_score().cards()), "Ts Js Qs Ks As");
  // Sum 10+20+30+40+50=150, plus the 450 of the repeated royal flush.
  EXPECT_EQ(game::TotalScore(sum), 600);
  // The repeated slot carries no bonus of its own, otherwise the second royal flush would count
  // twice on it.
  EXPECT_FALSE(scores.Find(game::RoyalFlush)->has_bonus_score());
}

// The same slots, records and bonus records but for the hands they leave out.
TEST(ScoringRulesTest, TheSlotsWithoutHandsAreTheSlotsWithTheirHandsLeftOut) {
  // The first hand can carry the royal flush bonus, the second and fourth the five of a kind
  // bonus, and the empty one checks that both maps come out empty.
  for (const char* hand : {"Ts Js Qs Ks As", "Xs Ks Kc Kh Xc", "Th Xs Qd Xc Ah", "Ts Tc Th Td Xs", "Js Jc Qh Qd Qs",
                           "Ts Jh Qd Kc Xs", "Ac Ad Ts Js Kh", ""}) {
    SCOPED_TRACE(hand);
    // One value drives both flags. That is enough, since a flag acts only when the hand fills its
    // slot and none of these hands fills both.
    for (const bool bonus : {false, true}) {
      const ScoreMap whole = ScoringRules::GetPossibleScores(Hand(hand), bonus, bonus);
      const ScoreMap without = ScoringRules::GetPossibleScoresWithoutHands(Hand(hand), bonus, bonus);
      // Must be an assertion that stops the test: the loop below advances `slot` without checking
      // for the end, so a shorter map would be read past its last record.
      ASSERT_EQ(without.size(), whole.size());
      auto slot = without.begin();
      // Taken by value, because the hands are cleared from it while the map stays const.
      for (game::PlayerTurnScore expected : whole) {
        expected.clear_hand();
        // The presence check matters: mutable_bonus_score() would create an empty bonus record on
        // a slot without one, and the bytes would then differ.
        if (expected.has_bonus_score()) expected.mutable_bonus_score()->clear_hand();
        // Comparing serialized bytes covers the set fields of both records at once, and a slot out
        // of order shows up too.
        EXPECT_EQ(slot->SerializeAsString(), expected.SerializeAsString()) << expected.ShortDebugString();
        ++slot;
      }
    }
  }
}

TEST(ScoringRulesTest, CardPoints) {
  // Plain ints rather than enum values, so that numbers which are no card, 6 and -1, can sit in
  // the same table.
  const std::vector<std::pair<int, int>> cases = {{game::Ten, 10},  {game::Jack, 20}, {game::Queen, 30},
                                                  {game::King, 40}, {game::Ace, 50},  {game::Joker, 50},
                                                  {6, 0},           {-1, 0}};
  for (const auto& [value, points] : cases) {
    EXPECT_EQ(ScoringRules::GetPointsForCard(static_cast<game::CardValue>(value)), points) << value;
  }
}

TEST(ScoringRulesTest, OnlyTensToAcesAreTopScores) {
  // Walks the types by number, which relies on the upper slots being numbered from Tens to Aces
  // ahead of the rest. A type numbered above RoyalFlush would not be visited.
  for (int type = game::Tens; type <= game::RoyalFlush; ++type) {
    EXPECT_EQ(ScoringRules::IsTopScore(static_cast<game::ScoreType>(type)), type <= game::Aces) << type;
  }
}

// A negative `bonus` means no bonus record at all, while 0 would still create one. The bonus is
// typed RoyalFlush whatever its amount, and hand and cards stay empty.
game::PlayerTurnScore Slot(game::ScoreType type, int score, int bonus = -1) {
  game::PlayerTurnScore slot;
  slot.set_type(type);
  slot.set_score(score);
  if (bonus >= 0) {
    slot.mutable_bonus_score()->set_type(game::RoyalFlush);
    slot.mutable_bonus_score()->set_score(bonus);
  }
  return slot;
}

// The elements of an initializer list are const, so the records are copied into the repeated
// field.
ScoringRules::Scores Slots(std::initializer_list<game::PlayerTurnScore> slots) {
  ScoringRules::Scores scores;
  for (const game::PlayerTurnScore& slot : slots) *scores.Add() = slot;
  return scores;
}

struct ScorecardCase {
  const char* name;
  ScoringRules::Scores scores;
  bool includeBonus;
  // Includes the upper bonus when it is earned and asked for: 30+60+90+120+150=450, plus 350 makes
  // 800.
  int total;
  // Filled in even when `includeBonus` is false; that flag holds back only the upper bonus.
  int faceScoreTotal;
  int bonusPoints;
};

// The rows at 450 and 449 pin the threshold as inclusive. Kings 200 with Aces 240+450 total 890
// but reach a face total of only 440, so no bonus is due; counting the 450 there would wrongly
// earn it.
TEST(ScoringRulesTest, ScorecardTotalsAndTheUpperBonus) {
  const std::vector<ScorecardCase> cases = {
      {"face 450 earns the bonus",
       Slots({Slot(game::Tens, 30), Slot(game::Jacks, 60), Slot(game::Queens, 90), Slot(game::Kings, 120),
              Slot(game::Aces, 150)}),
       true, 800, 450, 350},
      {"face 449 does not",
       Slots({Slot(game::Tens, 29), Slot(game::Jacks, 60), Slot(game::Queens, 90), Slot(game::Kings, 120),
              Slot(game::Aces, 150)}),
       true, 449, 449, 0},
      {"without includeBonus", Slots({Slot(game::Kings, 200), Slot(game::Aces, 250)}), false, 450, 450, 0},
      {"bonus scores on upper slots count in the total only",
       Slots({Slot(game::Kings, 200), Slot(game::Aces, 240, 450)}), true, 890, 440, 0},
      {"lower slots never count towards the face total",
       Slots({Slot(game::Aces, 250), Slot(game::Sum, 250), Slot(game::FiveOfAKind, 700)}), true, 1200, 250, 0},
      {"scratched slots", Slots({Slot(game::Tens, 0), Slot(game::RoyalFlush, 0)}), true, 0, 0, 0},
      {"an empty scorecard", Slots({}), true, 0, 0, 0},
  };
  for (const ScorecardCase& c : cases) {
    // Starts at -1, which no row expects, so an output left unwritten fails even where 0 is the
    // right answer.
    std::int32_t face = -1;
    std::int32_t bonus = -1;
    EXPECT_EQ(ScoringRules::CalculateScore(c.scores, face, bonus, c.includeBonus), c.total) << c.name;
    EXPECT_EQ(face, c.faceScoreTotal) << c.name;
    EXPECT_EQ(bonus, c.bonusPoints) << c.name;
  }
}

struct TurnScoreCase {
  const char* name;
  // The scorecard before the turn; the slot being scored must not be in it, or its points would
  // count twice towards the threshold.
  ScoringRules::Scores earlier;
  game::PlayerTurnScore score;
  // The slot's score plus its bonus score. The upper bonus is never part of it, even on the turn
  // that earns it.
  int points;
  int bonusPoints;
};

// A turn crosses when the face total was below 450 before it and is at least 450 after it: 400+50
// crosses, 399+50 stops at 449, and 450+50 was already past. A bonus score does not help, so Kings
// 400 and Aces 40+450 give 490 points on a face total of 440.
TEST(ScoringRulesTest, TurnScoreOfTheSlotThatCrossesTheThreshold) {
  const std::vector<TurnScoreCase> cases = {
      {"crossing with Aces", Slots({Slot(game::Kings, 200), Slot(game::Queens, 200)}), Slot(game::Aces, 50), 50, 350},
      {"one short", Slots({Slot(game::Kings, 200), Slot(game::Queens, 199)}), Slot(game::Aces, 50), 50, 0},
      {"already earned", Slots({Slot(game::Kings, 200), Slot(game::Aces, 250)}), Slot(game::Tens, 50), 50, 0},
      {"a lower slot never crosses", Slots({Slot(game::Kings, 200), Slot(game::Aces, 250)}), Slot(game::Sum, 200), 200,
       0},
      {"the bonus score adds to the points, not to the face total", Slots({Slot(game::Kings, 400)}),
       Slot(game::Aces, 40, 450), 490, 0},
      {"an upper bonus score of an earlier slot does not help", Slots({Slot(game::Kings, 360, 700)}),
       Slot(game::Aces, 50), 50, 0},
  };
  for (const TurnScoreCase& c : cases) {
    std::int32_t bonus = -1;
    // `earlier` is a repeated field, so this call picks the list overload rather than the one that
    // takes a Tally.
    EXPECT_EQ(ScoringRules::CalculateTurnScore(c.earlier, c.score, bonus), c.points) << c.name;
    EXPECT_EQ(bonus, c.bonusPoints) << c.name;
  }
}

TEST(ScoringRulesTest, ScoreDescriptionsNameThePlayerAndCountUpperCards) {
  // GetScoreDescription is not handed a localizer, so the fake has to be alive before the first
  // call and until the last.
  Common::FakeLocalizer localizer;
  localizer.SetPhrase(0, "scored_kings", "{name} scored {num} kings");
  localizer.SetPhrase(0, "scored_zero_kings", "{name} scratched kings");
  localizer.SetPhrase(0, "scored_fullhouse", "{name} scored a full house");

  // Two Kings and the Joker fill the slot, which gives the 3 in the expected line. The record is
  // copied out within this statement, before the temporary map is destroyed.
  const game::PlayerTurnScore kings =
      *ScoringRules::GetPossibleScores(Hand("Ks Kc Xs Qs Qc"), false, false).Find(game::Kings);
  EXPECT_EQ(ScoringRules::GetScoreDescription(kings, "Ada"), "Ada scored 3 kings");
  // A score of 0 alone selects the scratched phrase.
  EXPECT_EQ(ScoringRules::GetScoreDescription(Slot(game::Kings, 0), "Ada"), "Ada scratched kings");
  EXPECT_EQ(ScoringRules::GetScoreDescription(Slot(game::FullHouse, 300), "Bo"), "Bo scored a full house");
  // Stops the test on a wrong count, as the lines below index into the list. One lookup per
  // description is expected.
  ASSERT_EQ(localizer.Lookups().size(), 3u);
  // A scratched upper slot passes only the name: there are no cards to count. The lower slot
  // checked next has no count either.
  EXPECT_EQ(localizer.Lookups()[1].subs, (Common::LocSubstitutions{{"name", "Ada"}}));
  EXPECT_EQ(localizer.Lookups()[2].subs, (Common::LocSubstitutions{{"name", "Bo"}}));

  // 13 lies outside the scorecard's types. The unchanged lookup count shows that the localizer is
  // not even asked for such a type.
  EXPECT_EQ(ScoringRules::GetScoreDescription(Slot(static_cast<game::ScoreType>(13), 10), "Ada"), "");
  EXPECT_EQ(localizer.Lookups().size(), 3u);
}

// The suffixes are the lowercase slot names, except that the of-a-kind slots start with a digit.
// Phrases are looked up by these exact keys, so a changed suffix needs the matching change in the
// localized sheet.
TEST(ScoringRulesTest, EverySlotHasItsDescriptionKeys) {
  const std::vector<std::pair<game::ScoreType, std::string>> slots = {{game::Tens, "tens"},
                                                                      {game::Jacks, "jacks"},
                                                                      {game::Queens, "queens"},
                                                                      {game::Kings, "kings"},
                                                                      {game::Aces, "aces"},
                                                                      {game::Sum, "sum"},
                                                                      {game::ThreeOfAKind, "3ofakind"},
                                                                      {game::FourOfAKind, "4ofakind"},
                                                                      {game::FiveOfAKind, "5ofakind"},
                                                                      {game::SmallRun, "smallrun"},
                                                                      {game::LargeRun, "largerun"},
                                                                      {game::FullHouse, "fullhouse"},
                                                                      {game::RoyalFlush, "royalflush"}};
  for (const auto& [type, name] : slots) {
    EXPECT_EQ(ScoringRules::ScoreDescriptionKey(Slot(type, 10)), "scored_" + name);
    EXPECT_EQ(ScoringRules::ScoreDescriptionKey(Slot(type, 0)), "scored_zero_" + name);
  }
}

}  // namespace
}  // namespace Vevidu::Game
