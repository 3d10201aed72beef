#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/player/tuning_features.pb.h"
#include "game/templates/content.pb.h"
#include "schema/game/templates/IEntityTemplateProvider.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// Whether a teased template counts as unlocked: by its feature (its unlock
// list alone), else its daily bonus (visible and unlocked), else its tutorial
// script (complete, or visible and unlocked); a template with none of them
// counts as unlocked, so it is never teased. `uxScriptComplete` answers for a script.
bool IsTeasedTemplateUnlocked(const EntityTemplate& teased, const RequirementCheck& requirements,
                              bool uxScriptComplete);

// The unlock level a teaser shows: `override_level_unlock` when above 0, else
// the check amount + 1 of the first `TotalLevelsCompletedRequirement` in the
// list of the first component the template carries (the unlock list of its
// feature or daily bonus, the visible list of its script); 0 without one.
std::int32_t GetTeasedUnlockLevel(const FeatureTeaser& teaser, const EntityTemplate* teased);

// The entry a teaser button shows: the first whose template is not yet
// unlocked (an unknown template counts as unlocked); null hides the button.
using TeasedTemplateUnlocked = std::function<bool(const EntityTemplate& teased)>;
const FeatureTeaser* ChooseFeatureTeaser(const google::protobuf::RepeatedPtrField<FeatureTeaser>& candidates,
                                         Vevidu::Game::IEntityTemplateProvider& templates,
                                         const TeasedTemplateUnlocked& isUnlocked);

// The button's title key: the template's name followed by "_feature_name".
std::string GetFeatureTeaserTitleKey(const std::string& templateName);
// The level line: "feature_unlocks_soon" below level 1, else
// "feature_unlocks_at" with "levelNum" in group separators (General sheet).
std::string GetFeatureTeaserLevelText(std::int32_t level);

}  // namespace game
