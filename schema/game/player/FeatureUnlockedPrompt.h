#pragma once

#include <string>

#include "game/player/content_features.pb.h"
#include "game/player/tuning_features.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// The prompt used for a feature: the first whose requirement set is absent or
// whose `visible` list passes; null when none is.
const FeatureUnlockedPrompt* ChooseFeatureUnlockedPrompt(const FeatureComponent& feature,
                                                         const RequirementCheck& requirements);
// Only a prompt with a dialog path is ever shown.
bool HasPromptDialog(const FeatureUnlockedPrompt& prompt);
// A non-empty `skip` list that passes marks the feature as prompted unseen.
bool SkipsFeaturePrompt(const FeatureUnlockedPrompt& prompt, const RequirementCheck& requirements);

// What the home screen's prompt chain does with one feature.
enum class FeaturePromptStep {
  PassOver,      // nothing to show: try the next feature, the feature stays unprompted
  MarkPrompted,  // skipped: counts as prompted without a dialog
  Show,          // open `dialogPath` and mark the feature as prompted
};
struct FeaturePromptDecision {
  FeaturePromptStep step = FeaturePromptStep::PassOver;
  std::string dialogPath;
};
FeaturePromptDecision DecideFeaturePrompt(const FeatureComponent& feature, bool alreadyPrompted, bool featureUnlocked,
                                          const RequirementCheck& requirements);

}  // namespace game
