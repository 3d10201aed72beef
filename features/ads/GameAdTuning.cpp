/*
 * Sorts a player into Low, Medium or High by holding a level count against two cut points.
 * Engagement uses the count of the day and progression the lifetime count, and both fetch their
 * cuts through GetThreshold.
 */
#include "features/ads/GameAdTuning.h"

#include "game/player/player.pb.h"

namespace Vevidu::Game {

std::int32_t GameAdTuning::GetSteps(const game::Player& player) {
  return player.player_history().total_levels_completed();
}

AdTuningEngagement GameAdTuning::GetEngagementLevel(const game::Player& player,
                                                    const std::vector<std::int32_t>& engagementThresholds) {
  const std::int32_t today = player.daily_levels_completed();
  // High is tested first because a count above it usually passes the Medium test too: 11 exceeds
  // both 10 and 3.
  if (today > GetThreshold(engagementThresholds, 2, DefaultHighEngagementCut)) return AdTuningEngagement::High;
  if (today > GetThreshold(engagementThresholds, 1, DefaultMediumEngagementCut)) return AdTuningEngagement::Medium;
  return AdTuningEngagement::Low;
}

AdTuningProgression GameAdTuning::GetProgressionLevel(const game::Player& player,
                                                      const std::vector<std::int32_t>& progressionThresholds) {
  const std::int32_t steps = GetSteps(player);
  if (steps > GetThreshold(progressionThresholds, 2, DefaultHighProgressionCut)) return AdTuningProgression::High;
  if (steps > GetThreshold(progressionThresholds, 1, DefaultMediumProgressionCut)) return AdTuningProgression::Medium;
  return AdTuningProgression::Low;
}

std::int32_t GameAdTuning::GetThreshold(const std::vector<std::int32_t>& thresholds, std::size_t index,
                                        std::int32_t defaultValue) {
  // The index is unsigned, so this one comparison also covers an empty list.
  return index < thresholds.size() ? thresholds[index] : defaultValue;
}

}  // namespace Vevidu::Game
