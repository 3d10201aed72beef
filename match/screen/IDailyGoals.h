#pragma once

#include <cstdint>
#include <vector>

#include "game/templates/content.pb.h"

namespace Vevidu::Game {

// The daily goals, as far as the match end shows them: the active
// achievements of a group and whether one is complete. The achievements
// subsystem implements it.
class IDailyGoals {
 public:
  virtual ~IDailyGoals() = default;
  // The one the game installs; null before.
  static IDailyGoals* Installed();
  static void Install(IDailyGoals* installed);
  // The active achievements of the group, in order, its requirements checked.
  virtual std::vector<std::int32_t> ActiveAchievementEtids(std::int32_t achievementGroupEtid) = 0;
  virtual bool IsAchievementComplete(const game::EntityTemplate& achievement) = 0;
};

}  // namespace Vevidu::Game
