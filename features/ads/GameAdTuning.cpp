#include "features/ads/GameAdTuning.h"

#include "game/player/player.pb.h"

namespace Vevidu::Game {

std::int32_t GameAdTuning::GetSteps(const game::Player& player) {
  return player.player_history().total_levels_completed();
}

AdTuningProgression GameAdTuning::GetProgressionLevel(const game::Player& player,
                                                      const std::vector<std::int32_t>& progressionThresholds) {
  const std::int32_t steps = GetSteps(player);
  if (steps > GetProgressionThreshold(progressionThresholds, 2, DefaultHighProgressionCut))
    return AdTuningProgression::High;
  if (steps > GetProgressionThreshold(progressionThresholds, 1, DefaultMediumProgressionCut))
    return AdTuningProgression::Medium;
  return AdTuningProgression::Low;
}

std::int32_t GameAdTuning::GetProgressionThreshold(const std::vector<std::int32_t>& progressionThresholds,
                                                   std::size_t index, std::int32_t defaultValue) {
  return index < progressionThresholds.size() ? progressionThresholds[index] : defaultValue;
}

}  // namespace Vevidu::Game
