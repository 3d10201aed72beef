/*
 * Decides whether a player may be shown an ad prompt now, by gathering the player's side of the
 * question into one context and handing it, with a tuning, to the shared pacing rule. The overload
 * that takes only a template id settles two cases itself, then picks the tuning and passes on to
 * the other. The elapsed time in the context can come from a static session clock, which may be
 * unset.
 */
#include "features/ads/PlayerAdPrompt.h"

#include "player/Player.h"
#include "player/rules/ExperimentNames.h"
#include "player/rules/Feature.h"
#include "player/rules/RequirementManager.h"

namespace Vevidu::Game {
namespace {

float SecondsSinceStart(const Player& player, float secondsSinceAppStart) {
  // Tested before the experiment, since calling an empty std::function throws. With variant 1, 700
  // s of application time and 100 s of session time, the result is 100.
  if (!PlayerAdPrompt::SecondsSinceSessionStart) return secondsSinceAppStart;
  if (player.GetExperimentVariant(std::string(ExperimentNames::AdStartupTime), 0) != 1) return secondsSinceAppStart;
  return PlayerAdPrompt::SecondsSinceSessionStart();
}

}  // namespace

game::AdPromptContext PlayerAdPrompt::Context(Player& player, std::int32_t entityTemplateId, Common::DateTime now,
                                              float secondsSinceAppStart) {
  const game::EntityTemplate* entity = player.GetEntityTemplateById(entityTemplateId);
  // An unknown template, or one without a feature component, counts as ungated, so Unlocked is
  // true without asking Feature.
  const bool gated = entity != nullptr && entity->components().has_feature();
  return game::AdPromptContext{.AdsEnabled = true,
                               .PlayerAdsDisabled = player.AreAdsDisabled(),
                               .Unlocked = !gated || Feature::IsUnlocked(entityTemplateId),
                               .Requirements = game::RequirementCheck(RequirementManager::Installed(), player, now),
                               .ForcedPresentations = player.Record().mutable_forced_presentations(),
                               .SecondsSinceAppStart = SecondsSinceStart(player, secondsSinceAppStart),
                               .CurrentTime = now};
}

game::AdPromptResult PlayerAdPrompt::ShouldShow(Player& player, std::int32_t entityTemplateId, Common::DateTime now,
                                                float secondsSinceAppStart) {
  const game::EntityTemplate* entity = player.GetEntityTemplateById(entityTemplateId);
  if (entity == nullptr) return {false, "Entity Template was null"};
  // Answered before any context is built, so neither the player's ad-free status nor the feature
  // gate is consulted for a template without tuning.
  if (!entity->components().has_ad_tuning()) return {true, "No AdTuning Component, assume permissive"};
  // The first experimental entry whose requirements pass stands in for the whole component.
  const game::AdTuningComponent& tuning = game::GetExperimentalTuning(
      entity->components().ad_tuning(), game::RequirementCheck(RequirementManager::Installed(), player, now));
  return ShouldShow(player, tuning, entityTemplateId, now, secondsSinceAppStart);
}

// Passes the tuning on exactly as given; only the other overload picks an experimental entry
// first.
game::AdPromptResult PlayerAdPrompt::ShouldShow(Player& player, const game::AdTuningComponent& tuning,
                                                std::int32_t entityTemplateId, Common::DateTime now,
                                                float secondsSinceAppStart) {
  game::AdPromptContext context = Context(player, entityTemplateId, now, secondsSinceAppStart);
  return game::ShouldShow(tuning, entityTemplateId, context);
}

}  // namespace Vevidu::Game
