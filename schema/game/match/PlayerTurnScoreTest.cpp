/*
 * Checks that TotalScore adds a slot's bonus only one level deep and copes with an absent or empty
 * bonus.
 */
#include "schema/game/match/PlayerTurnScore.h"

#include <gtest/gtest.h>

namespace game {
namespace {

PlayerTurnScore Score(std::int32_t points) {
  PlayerTurnScore score;
  score.set_score(points);
  return score;
}

TEST(PlayerTurnScoreTest, TheTotalAddsOneLevelOfBonus) {
  PlayerTurnScore plain = Score(300);
  EXPECT_EQ(TotalScore(plain), 300);

  PlayerTurnScore withBonus = Score(300);
  *withBonus.mutable_bonus_score() = Score(450);
  EXPECT_EQ(TotalScore(withBonus), 750);

  *withBonus.mutable_bonus_score()->mutable_bonus_score() = Score(1000);  // a bonus's own bonus is not added
  EXPECT_EQ(TotalScore(withBonus), 750);

  // Calling the mutable accessor is enough to make the bonus present; its score stays 0, so the
  // total is 25 + 0.
  PlayerTurnScore zeroBonus = Score(25);
  zeroBonus.mutable_bonus_score();
  EXPECT_EQ(TotalScore(zeroBonus), 25);
}

}  // namespace
}  // namespace game
