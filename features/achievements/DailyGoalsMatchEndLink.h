#pragma once

#include <cstdint>
#include <vector>

#include "match/screen/IDailyGoals.h"

namespace Vevidu::Game {

// The daily goals of the match end, answered by the achievements manager of
// the service locator: the active achievements of a group whose requirements
// hold, from the player's record. Without a manager there are none.
class DailyGoalsMatchEndLink : public IDailyGoals {
 public:
  // Makes the one link the match end's daily goals use.
  static void Install();

  std::vector<std::int32_t> ActiveAchievementEtids(std::int32_t achievementGroupEtid) override;
  bool IsAchievementComplete(const game::EntityTemplate& achievement) override;
};

}  // namespace Vevidu::Game
