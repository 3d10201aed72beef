/*
 * Decides whether a feature's unlock dialog is shown, skipped or left for later. One prompt is
 * chosen first, and all further checks apply to that prompt alone; if it fails them, no other
 * prompt is tried.
 */
#include "schema/game/player/FeatureUnlockedPrompt.h"

namespace game {

const FeatureUnlockedPrompt* ChooseFeatureUnlockedPrompt(const FeatureComponent& feature,
                                                         const RequirementCheck& requirements) {
  for (const FeatureUnlockedPrompt& prompt : feature.feature_unlocked_prompts()) {
    if (!prompt.has_requirements() || requirements.Passes(prompt.requirements().visible())) return &prompt;
  }
  return nullptr;
}

bool HasPromptDialog(const FeatureUnlockedPrompt& prompt) {
  return prompt.has_dialog_asset() && !prompt.dialog_asset().path().empty();
}

bool SkipsFeaturePrompt(const FeatureUnlockedPrompt& prompt, const RequirementCheck& requirements) {
  // Without a requirement set, protobuf returns an empty default here, so such a prompt is never
  // skipped.
  const auto& skip = prompt.requirements().skip();
  return !skip.empty() && requirements.Passes(skip);
}

FeaturePromptDecision DecideFeaturePrompt(const FeatureComponent& feature, bool alreadyPrompted, bool featureUnlocked,
                                          const RequirementCheck& requirements) {
  const FeatureUnlockedPrompt* prompt = ChooseFeatureUnlockedPrompt(feature, requirements);
  // These checks come before the skip test, so a feature that is locked or has no dialog is not
  // marked as prompted.
  if (prompt == nullptr || !HasPromptDialog(*prompt) || alreadyPrompted || !featureUnlocked) return {};
  if (SkipsFeaturePrompt(*prompt, requirements)) return {FeaturePromptStep::MarkPrompted, {}};
  return {FeaturePromptStep::Show, prompt->dialog_asset().path()};
}

}  // namespace game
