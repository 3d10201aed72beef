#pragma once

#include <cstdint>
#include <string>

#include "game/player/tuning_features.pb.h"
#include "game/templates/content.pb.h"

namespace game {

// The unlock level a teaser shows: `override_level_unlock` when above 0, else
// the check amount + 1 of the first `TotalLevelsCompletedRequirement` in the
// list of the first component the template carries (the unlock list of its
// feature or daily bonus, the visible list of its script); 0 without one.
std::int32_t GetTeasedUnlockLevel(const FeatureTeaser& teaser, const EntityTemplate* teased);

// The button's title key: the template's name followed by "_feature_name".
std::string GetFeatureTeaserTitleKey(const std::string& templateName);
// The level line: "feature_unlocks_soon" below level 1, else
// "feature_unlocks_at" with "levelNum" in group separators (General sheet).
std::string GetFeatureTeaserLevelText(std::int32_t level);

}  // namespace game
