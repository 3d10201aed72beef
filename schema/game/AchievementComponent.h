#pragma once

#include "game/content.pb.h"
#include "schema/game/SideRecords.h"

namespace game {

// The run-time markers of an achievement, beside its content record; all false
// until the achievement manager sets them when it initialises.
struct AchievementMarkers {
  bool IsSeasonalAchievement = false;
  // A member of an achievement group on a template tagged DailyTask.
  bool IsDailyTask = false;
  // Any other member of an achievement group.
  bool IsDailyGoal = false;
};

// The markers of every achievement, owned by the achievement manager.
using AchievementMarkerTable = SideRecords<AchievementComponent, AchievementMarkers>;

// The markers an achievement template earns: seasonal when it also carries a
// seasonal achievement (such an achievement joins no group, so it gets no daily
// marker), else a daily task or a daily goal when it names a group. All false
// for a template without an achievement.
AchievementMarkers GetAchievementMarkers(const EntityTemplate& et);

}  // namespace game
