#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "features/ads/AdTuning.h"

namespace game {
class Player;
}

namespace Vevidu::Game {

// The player's buckets of the runtime ad frequency, read from the player
// record. The cut points come from the loaded frequency table; an index that
// the loaded list lacks (or no list at all) takes the default.
class GameAdTuning {
 public:
  static constexpr std::int32_t DefaultMediumEngagementCut = 3;
  static constexpr std::int32_t DefaultHighEngagementCut = 10;
  static constexpr std::int32_t DefaultMediumProgressionCut = 5;
  static constexpr std::int32_t DefaultHighProgressionCut = 10;

  static constexpr bool Enabled() { return true; }
  // Levels completed over the player's whole history.
  static std::int32_t GetSteps(const game::Player& player);
  // By levels completed this game day; cuts are exclusive: with the defaults, 3 is Low and 4 Medium.
  static AdTuningEngagement GetEngagementLevel(const game::Player& player,
                                               const std::vector<std::int32_t>& engagementThresholds = {});
  // Cuts are exclusive: with the defaults, 10 levels is Medium and 11 High.
  static AdTuningProgression GetProgressionLevel(const game::Player& player,
                                                 const std::vector<std::int32_t>& progressionThresholds = {});
  // The entry at `index` when the list is longer than `index`, else the default.
  static std::int32_t GetThreshold(const std::vector<std::int32_t>& thresholds, std::size_t index,
                                   std::int32_t defaultValue);
};

}  // namespace Vevidu::Game
