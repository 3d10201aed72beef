/*
 * Picks the first locked teaser of each list and shows it on that list's button, leaving a button
 * hidden when its list has none. Init and FadeIn both refresh the choice through UpdateButtons;
 * Init sets opacity at once, while FadeIn animates it.
 */
#include "ui/widgets/FeatureTeaserHUD.h"

#include "common/hub/GameState.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

void FadeButton(const Engine::Ref<FeatureTeaserButton>& button, float delay) {
  if (!button || !button->Container) return;
  // Alpha drops to 0 before the delay starts, so the button stays invisible while it waits.
  button->Container->alpha = 0;
  Engine::PropertyTweens::Fade(*button->Container, 1, FeatureTeaserHUD::FadeSeconds).Delay(delay);
}

bool Shown(const Engine::Ref<FeatureTeaserButton>& button) { return button && button->GetNode().ActiveSelf(); }

}  // namespace

std::optional<game::FeatureTeaser> FeatureTeaserHUD::FirstLocked(
    const google::protobuf::RepeatedPtrField<game::FeatureTeaser>& teasers) {
  Player* player = GameState::Player();
  if (player == nullptr) return std::nullopt;
  for (const game::FeatureTeaser& teaser : teasers) {
    const game::EntityTemplate* feature = player->GetEntityTemplateById(teaser.feature_etid());
    // A teaser whose template is not found is skipped, so it cannot block the ones after it.
    if (feature != nullptr && !FeatureTeaserButton::IsUnlocked(*feature)) return teaser;
  }
  return std::nullopt;
}

void FeatureTeaserHUD::Init(bool visible) {
  for (const auto* button : {&PrimaryButton, &AspirationButton}) {
    // Opacity is separate from the active flag: after Init(false) a button can be active yet
    // transparent until FadeIn.
    if (*button) SafeSetExtensions::SafeSetAlpha((*button)->Container, visible ? 1.0F : 0.0F);
  }
  UpdateButtons();
}

void FeatureTeaserHUD::UpdateButtons() {
  // Both buttons go off first, so the early return below cannot leave an old teaser showing.
  SafeSetExtensions::SafeSetActive(PrimaryButton, false);
  SafeSetExtensions::SafeSetActive(AspirationButton, false);
  Player* player = GameState::Player();
  const game::EntityTemplate* et = player ? player->GetEntityTemplateById(KnownETs::FeatureTeasers) : nullptr;
  if (et == nullptr || !et->components().has_feature_teasers()) return;
  const game::FeatureTeaserComponent& teasers = et->components().feature_teasers();
  const auto show = [](const Engine::Ref<FeatureTeaserButton>& button,
                       const std::optional<game::FeatureTeaser>& teaser) {
    if (!button || !teaser) return;
    button->GetNode().SetActive(true);
    button->Render(*teaser);
  };
  show(PrimaryButton, FirstLocked(teasers.basic_features()));
  show(AspirationButton, FirstLocked(teasers.aspirational_features()));
}

void FeatureTeaserHUD::FadeIn(float baseDelay) {
  UpdateButtons();
  const bool primary = Shown(PrimaryButton);
  if (primary) FadeButton(PrimaryButton, baseDelay);
  // With a base delay of 1 the buttons start at 1 and 1.5 seconds; an aspiration button alone
  // starts at 1.
  if (Shown(AspirationButton)) FadeButton(AspirationButton, primary ? baseDelay + AspirationLag : baseDelay);
}

}  // namespace Vevidu::Game
