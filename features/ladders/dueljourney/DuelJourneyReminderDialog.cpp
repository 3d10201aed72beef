/*
 * Opens a reminder about a running ladder and lets the caller that awaits it go on once the dialog
 * closes. Display passes a promise in through the parameters, Show keeps those parameters and
 * renders, and Close completes the promise. The go button closes the dialog and then switches the
 * active scene to the journey screen.
 */
#include "features/ladders/dueljourney/DuelJourneyReminderDialog.h"

#include <utility>

#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/view/IAssetManager.h"
#include "common/view/SafeSetExtensions.h"
#include "common/view/UIUtils.h"
#include "engine/scene/Node.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/MainScene.h"
#include "ui/widgets/DuelJourneyBoss.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Null when no service is set or the one set is another implementation, so callers check before
// use.
DuelJourneyManager* Manager() { return dynamic_cast<DuelJourneyManager*>(ServiceLocator::DuelJourney()); }

}  // namespace

DuelJourneyReminderDialogParams::DuelJourneyReminderDialogParams(std::shared_ptr<Engine::Promise<bool>> promise)
    : Promise(std::move(promise)) {
  AssetName = Asset;
}

Engine::Task<void> DuelJourneyReminderDialog::Display() {
  auto promise = std::make_shared<Engine::Promise<bool>>();
  // Taken before the promise is moved into the parameters, since the pointer is empty afterwards.
  Engine::Task<bool> closed = promise->GetTask();
  auto parameters = std::make_shared<DuelJourneyReminderDialogParams>(std::move(promise));
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  co_await closed;
}

void DuelJourneyReminderDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<DuelJourneyReminderDialogParams>(BaseParameters());
  Render();
}

void DuelJourneyReminderDialog::Render() {
  SetBossIcon();
  DuelJourneyManager* manager = Manager();
  if (manager == nullptr) return;
  curEventInstance = manager->GetCurDuelJourneyEvent();
  Common::SafeSetExtensions::SafeSetText(bodyText,
                                         Common::Loc::alize(Common::Loc::GeneralSheet, "duel_journey_inprogress",
                                                            {{"name", manager->GetBossCharacter().name()}}));
}

void DuelJourneyReminderDialog::SetBossIcon() {
  DuelJourneyManager* manager = Manager();
  Common::IAssetManager* assets = ServiceLocator::Assets();
  if (!bossContainer || manager == nullptr || assets == nullptr) return;
  // Clearing first keeps a single portrait however often Render runs.
  for (Engine::Node* child : bossContainer->Children()) Engine::Object::Destroy(child);
  Engine::Node* portrait = assets->CreateAsset(manager->GetBossCharacter().view_icon(), "", true);
  if (portrait == nullptr) return;
  Common::UIUtils::SetParent(*portrait, *bossContainer);
  if (auto* widget = portrait->GetComponent<DuelJourneyBoss>()) widget->Setup(false, false);
}

void DuelJourneyReminderDialog::OnGoClicked() {
  // Closing comes first, so the awaiting caller is released even when no scene is active to open
  // the screen.
  Close();
  UIManager* manager = UIManager::Installed();
  BaseScene* scene = manager != nullptr ? manager->ActiveScene() : nullptr;
  if (scene != nullptr) scene->ShowScreen(MainScene::DuelJourneyScreenViewId, {}, false, false);
}

void DuelJourneyReminderDialog::Close() {
  BaseDialog::Close();
  if (parameters_ != nullptr && parameters_->Promise != nullptr) {
    // The field is emptied before the result is set, so a second Close finds no promise and
    // completes nothing twice.
    auto promise = std::exchange(parameters_->Promise, nullptr);
    promise->TrySetResult(true);
  }
}

}  // namespace Vevidu::Game
