#include "match/rules/ScoreMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <google/protobuf/util/message_differencer.h>

#include "match/rules/ScoringRules.h"
#include "match/testing/TestCards.h"
#include "schema/game/match/PlayerTurnScore.h"

namespace Vevidu::Game {
namespace {

using google::protobuf::util::MessageDifferencer;
using Testing::Hand;

// The records of an evaluation are made when first read, from the map's own
// copy of the hand: they outlive the hand, keep their address through a move
// and come out of a copy the same.
TEST(ScoreMapTest, RecordsMadeOnReadOutliveTheHandAndSurviveMovesAndCopies) {
  auto hand = std::make_unique<ScoringRules::Cards>(Hand("Ts Js Qs Ks As"));
  ScoreMap possible = ScoringRules::GetPossibleScores(*hand, true, false);
  const ScoreMap whole = possible;  // every record made while the hand is there
  hand.reset();

  const game::PlayerTurnScore* royal = possible.Find(game::RoyalFlush);
  ASSERT_NE(royal, nullptr);
  EXPECT_EQ(royal->hand_size(), 5);
  ScoreMap moved = std::move(possible);
  EXPECT_TRUE(possible.empty());  // NOLINT(bugprone-use-after-move): a moved-from map is empty
  EXPECT_EQ(moved.Find(game::RoyalFlush), royal);

  ASSERT_EQ(moved.size(), whole.size());
  auto made = moved.begin();
  for (const game::PlayerTurnScore& score : whole) {
    EXPECT_TRUE(MessageDifferencer::Equals(*made, score)) << game::ScoreType_Name(score.type());
    ++made;
  }
  EXPECT_TRUE(moved.Find(game::Sum)->has_bonus_score());
}

TEST(ScoreMapTest, AddingAHeldTypeKeepsTheFirstRecord) {
  ScoreMap scores = ScoringRules::GetPossibleScores(Hand("Ts Tc Th Js Jc"), false, false);
  game::PlayerTurnScore other;
  other.set_type(game::FullHouse);
  other.set_score(1);
  EXPECT_FALSE(scores.Add(other));
  EXPECT_EQ(scores.Find(game::FullHouse)->score(), 300);
  other.set_type(game::LargeRun);
  EXPECT_TRUE(scores.Add(other));
  EXPECT_EQ(scores.Find(game::LargeRun)->score(), 1);
  EXPECT_EQ(scores.Emplace(game::LargeRun), nullptr);
}

// Counts the records it makes, each scored by its index.
class CountingMaker : public ScoreMap::RecordMaker {
 public:
  explicit CountingMaker(int& made) : made_(made) {}
  void Make(std::size_t index, game::PlayerTurnScore& score) const override {
    ++made_;
    score.set_score(Total(index));
  }
  std::int32_t Total(std::size_t index) const override { return static_cast<std::int32_t>(index) + 1; }

 private:
  int& made_;
};

// A caller that picks slots by type makes only the records it then finds.
TEST(ScoreMapTest, TypesKeepTheMapsOrderAndMakeNoRecords) {
  int made = 0;
  const ScoreMap::Types types = {game::Kings, game::Tens, game::FullHouse};
  ScoreMap lazy(types, std::make_unique<CountingMaker>(made));
  EXPECT_TRUE(std::ranges::equal(lazy.types(), types));
  EXPECT_EQ(made, 0);
  EXPECT_EQ(lazy.Find(game::Tens)->score(), 2);
  EXPECT_EQ(made, 1);

  lazy.Emplace(game::Aces);
  const ScoreMap::Types added = {game::Kings, game::Tens, game::FullHouse, game::Aces};
  EXPECT_TRUE(std::ranges::equal(lazy.types(), added));
  std::vector<game::ScoreType> iterated;
  for (const game::PlayerTurnScore& score : lazy) iterated.push_back(score.type());
  EXPECT_TRUE(std::ranges::equal(iterated, added));
  EXPECT_EQ(made, 3);
}

// A slot's total reads the same before and after its record is made, bonus
// included, and a made record that was changed counts as changed.
TEST(ScoreMapTest, TotalsNeedNoRecordAndFollowAChangedOne) {
  for (const bool bonus : {false, true}) {
    const ScoreMap whole = ScoringRules::GetPossibleScores(Hand("Ts Js Qs Ks As"), bonus, false);
    ScoreMap lazy = ScoringRules::GetPossibleScores(Hand("Ts Js Qs Ks As"), bonus, false);
    for (const game::PlayerTurnScore& score : whole) {
      EXPECT_EQ(lazy.Total(score.type()), game::TotalScore(score)) << game::ScoreType_Name(score.type()) << bonus;
    }
    EXPECT_EQ(lazy.Total(game::FiveOfAKind), std::nullopt);
  }
  ScoreMap lazy = ScoringRules::GetPossibleScores(Hand("Ts Js Qs Ks As"), true, false);
  EXPECT_GT(*lazy.Total(game::Sum), lazy.Find(game::Sum)->score()) << "the repeat bonus counts";
  lazy.Find(game::Sum)->clear_bonus_score();
  EXPECT_EQ(lazy.Total(game::Sum), lazy.Find(game::Sum)->score());

  int made = 0;
  const ScoreMap counted({game::Tens, game::Aces}, std::make_unique<CountingMaker>(made));
  EXPECT_EQ(counted.Total(game::Aces), 2);
  EXPECT_EQ(made, 0);
}

ScoreMap::CardUniques UniquesOf(const game::PlayerTurnScore& score) {
  ScoreMap::CardUniques uniques;
  for (const game::Card& card : score.cards()) uniques.push_back(card.unique());
  return uniques;
}

// A slot's cards and a record written elsewhere read the same as the map's
// own record, before it is made (and without making it) and after; a made
// record that was changed is the one copied.
TEST(ScoreMapTest, CardsAndCopiedRecordsMatchTheMapsRecord) {
  // Repeat bonuses, slots scored from part of the hand, and bonuses with other cards than their slot.
  for (const char* cards : {"Ts Js Qs Ks As", "Ks Kh Kd Qc Qs", "Ts Jh Qd Ks Xc", "Ah Kd Ts Tc Jh", "Ks Kh Kd Kc Xs"}) {
    const ScoreMap whole = ScoringRules::GetPossibleScores(Hand(cards), true, true);
    const ScoreMap lazy = ScoringRules::GetPossibleScores(Hand(cards), true, true);
    for (const game::PlayerTurnScore& score : whole) {
      EXPECT_TRUE(std::ranges::equal(lazy.Uniques(score.type()), UniquesOf(score)))
          << cards << " " << game::ScoreType_Name(score.type());
      game::PlayerTurnScore copied;
      copied.set_score(-1);
      copied.add_hand();
      ASSERT_TRUE(lazy.CopyRecord(score.type(), copied));
      EXPECT_TRUE(MessageDifferencer::Equals(copied, score)) << cards << "\n" << copied.ShortDebugString();
    }
    EXPECT_TRUE(MessageDifferencer::Equals(*lazy.Find(game::Sum), *whole.Find(game::Sum))) << "no record was changed";
  }

  ScoreMap possible = ScoringRules::GetPossibleScores(Hand("Ks Kh Kd Qc Qs"), false, false);
  possible.Find(game::ThreeOfAKind)->mutable_cards()->RemoveLast();
  const ScoreMap::CardUniques changed = UniquesOf(*possible.Find(game::ThreeOfAKind));
  EXPECT_EQ(changed.size(), 2u);
  EXPECT_TRUE(std::ranges::equal(possible.Uniques(game::ThreeOfAKind), changed));
  game::PlayerTurnScore copied;
  ASSERT_TRUE(possible.CopyRecord(game::ThreeOfAKind, copied));
  EXPECT_TRUE(MessageDifferencer::Equals(copied, *possible.Find(game::ThreeOfAKind)));

  game::PlayerTurnScore untouched = Testing::Slot(game::Aces, 7);
  EXPECT_FALSE(possible.CopyRecord(game::RoyalFlush, untouched));
  EXPECT_TRUE(MessageDifferencer::Equals(untouched, Testing::Slot(game::Aces, 7)));
  EXPECT_TRUE(possible.Uniques(game::RoyalFlush).empty());
}

// A maker that cannot name a slot's cards has the record made for them, once.
TEST(ScoreMapTest, CardsOfAMakerWithoutThemComeFromTheMadeRecord) {
  int made = 0;
  const ScoreMap counted({game::Tens, game::Aces}, std::make_unique<CountingMaker>(made));
  EXPECT_TRUE(counted.Uniques(game::Aces).empty());
  EXPECT_EQ(made, 1);
  EXPECT_EQ(counted.Find(game::Aces)->score(), 2);
  EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace Vevidu::Game
