/*
 * Shows its container while the manager reports a current event, and opens the journey screen on a
 * click. Visibility is worked out in OnEnable alone, so an event that starts or ends later changes
 * it at the next enable.
 */
#include "features/ladders/dueljourney/DuelJourneyTempBtn.h"

#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/MainScene.h"

namespace Vevidu::Game {

void DuelJourneyTempBtn::OnEnable() {
  if (!container) return;
  const auto* manager = dynamic_cast<DuelJourneyManager*>(ServiceLocator::DuelJourney());
  container->SetActive(manager != nullptr && manager->GetCurDuelJourneyEvent() != nullptr);
}

void DuelJourneyTempBtn::OnClick() {
  UIManager* manager = UIManager::Installed();
  BaseScene* scene = manager != nullptr ? manager->ActiveScene() : nullptr;
  if (scene != nullptr) scene->ShowScreen(MainScene::DuelJourneyScreenViewId, {}, false, false);
}

}  // namespace Vevidu::Game
