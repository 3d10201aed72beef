/*
 * Handles a tap on the decoration button, choosing between the temple screen and an explanation of
 * the lock. The feature is asked at each tap, so an unlock takes effect without rebuilding the
 * button.
 */
#include "features/achievements/decoration/DecorationHudButton.h"

#include "common/text/Loc.h"
#include "game/templates/content_localization.pb.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/MainScene.h"
#include "ui/widgets/Tooltip.h"

namespace Vevidu::Game {

void DecorationHudButton::OnClick() {
  if (Feature::IsUnlocked(KnownETs::FeatureDecoration)) {
    UIManager* manager = UIManager::Installed();
    BaseScene* scene = manager != nullptr ? manager->ActiveScene() : nullptr;
    // With no manager or no active scene the tap does nothing.
    if (scene != nullptr) scene->ShowScreen(MainScene::TempleViewId, {}, false, false, "");
    return;
  }
  if (Tooltip) Tooltip->Show(Common::Loc::alize(game::General, "decoration_locked_tooltip"));
}

}  // namespace Vevidu::Game
