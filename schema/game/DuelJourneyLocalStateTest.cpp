/*
 * Checks a new run field by field, including the claimed flag and game state, which the factory
 * does not set and which must read as their protobuf defaults.
 */
#include "schema/game/DuelJourneyLocalState.h"

#include <gtest/gtest.h>

namespace {

TEST(DuelJourneyLocalStateTest, AFreshRunHasEveryLifeAndNoConfigurationChosen) {
  const game::DuelJourneyLocalState state = game::NewDuelJourneyLocalState(9001, 3);
  EXPECT_EQ(state.event_id(), 9001);
  EXPECT_EQ(state.progress(), 0);
  EXPECT_EQ(state.lives_left(), 3);
  EXPECT_EQ(state.lives_total(), 3);
  EXPECT_EQ(state.config_index(), -1);  // 0 would be the first override configuration
  EXPECT_FALSE(state.rewards_claimed());
  EXPECT_FALSE(state.has_game_state());
}

}  // namespace
