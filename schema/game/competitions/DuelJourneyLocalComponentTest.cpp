/*
 * Checks which boss an event index selects, and when a player's journey state is kept or replaced.
 * Tuning is built in memory, so each expected boss or state follows from values set in the same
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schema/game/competitions/DuelJourneyLocalComponent.h"

namespace game {
namespace {

DuelJourneyLocalComponent Bosses(std::vector<std::string> ids) {
  DuelJourneyLocalComponent tuning;
  for (const std::string& id : ids) tuning.add_boss_characters()->set_id(id);
  return tuning;
}

TEST(DuelJourneyLocalComponentTest, BossIndexWrapsAroundTheRotation) {
  const DuelJourneyLocalComponent tuning = Bosses({"ace", "bear", "crow"});
  struct Case {
    long long index;
    std::string id;
  };
  // Index 4 gives 4 % 3 = 1, "bear", and -1 wraps to the last boss. 3000000001 leaves a remainder
  // of 1 but does not fit in 32 bits; cut down to them it would select "ace".
  for (const Case& c : std::vector<Case>{{0, "ace"}, {2, "crow"}, {4, "bear"}, {3000000001LL, "bear"}, {-1, "crow"}}) {
    EXPECT_EQ(GetBossCharacter(tuning, c.index)->id(), c.id) << c.index;
  }
  const DuelJourneyLocalComponent single = Bosses({"ace"});
  EXPECT_EQ(GetBossCharacter(single, 17)->id(), "ace");
  EXPECT_EQ(GetBossCharacter(Bosses({}), 0), nullptr);
}

TEST(DuelJourneyLocalComponentTest, AStateOfAnotherEventMakesWayForAFreshOne) {
  DuelJourneyLocalComponent tuning;
  tuning.set_lives(3);
  DuelJourneyLocalState running;
  running.set_event_id(41);
  running.set_progress(5);
  running.set_lives_left(1);
  running.set_lives_total(2);
  running.set_config_index(4);

  tuning.set_lives(5);  // a change of lives leaves a running journey alone
  // The event id matches, so the 1 life left of 2 must survive the tuning's 5; comparing
  // serialized bytes covers the remaining fields too.
  const DuelJourneyLocalState same = GetDuelJourneyStateForEvent(tuning, &running, 41);
  EXPECT_EQ(same.SerializeAsString(), running.SerializeAsString());

  for (const DuelJourneyLocalState* previous : std::vector<const DuelJourneyLocalState*>{&running, nullptr}) {
    const DuelJourneyLocalState fresh = GetDuelJourneyStateForEvent(tuning, previous, 42);
    EXPECT_EQ(fresh.event_id(), 42);
    EXPECT_EQ(fresh.progress(), 0);
    EXPECT_EQ(fresh.lives_left(), 5);
    EXPECT_EQ(fresh.lives_total(), 5);
    EXPECT_EQ(fresh.config_index(), -1);
  }
}

}  // namespace
}  // namespace game
