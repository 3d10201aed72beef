/*
 * Derives the markers from the template alone, testing the seasonal component before the group so
 * that a seasonal achievement never gets a daily marker.
 */
#include "schema/game/AchievementComponent.h"

#include <algorithm>

namespace game {

AchievementMarkers GetAchievementMarkers(const EntityTemplate& et) {
  AchievementMarkers markers;
  if (!et.components().has_achievement()) return markers;
  if (et.components().has_seasonal_achievement()) {
    markers.IsSeasonalAchievement = true;
    return markers;
  }
  // An unset group id also reads as zero, so it counts as no group.
  if (et.components().achievement().achievement_group_etid() == 0) return markers;
  const bool dailyTask = std::find(et.tags().begin(), et.tags().end(), DailyTask) != et.tags().end();
  markers.IsDailyTask = dailyTask;
  markers.IsDailyGoal = !dailyTask;
  return markers;
}

}  // namespace game
