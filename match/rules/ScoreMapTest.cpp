#include "match/rules/ScoreMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include <google/protobuf/util/message_differencer.h>

#include "match/rules/ScoringRules.h"
#include "match/testing/TestCards.h"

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

}  // namespace
}  // namespace Vevidu::Game
