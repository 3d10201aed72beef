#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {
class Player;
}

namespace Vevidu::Game {

enum class AdTuningProgression { Unknown = 0, Low = 1, Medium = 2, High = 3 };

// The player's buckets of the ad frequency tuning, read from the player
// record. The cut points come from the runtime ad frequency; an index that
// the loaded list lacks (or no list at all) takes the default.
class GameAdTuning {
 public:
  static constexpr std::int32_t DefaultMediumProgressionCut = 5;
  static constexpr std::int32_t DefaultHighProgressionCut = 10;

  // Levels completed over the player's whole history.
  static std::int32_t GetSteps(const game::Player& player);
  // Cuts are exclusive: with the defaults, 10 levels is Medium and 11 High.
  static AdTuningProgression GetProgressionLevel(const game::Player& player,
                                                 const std::vector<std::int32_t>& progressionThresholds = {});
  static std::int32_t GetProgressionThreshold(const std::vector<std::int32_t>& progressionThresholds, std::size_t index,
                                              std::int32_t defaultValue);
};

}  // namespace Vevidu::Game
