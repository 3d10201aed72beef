/*
 * Shows the beaten boss with its name and portrait, and tells the opener how the dialog was left.
 * Display creates a promise and hands it over in the parameters; Show fills the dialog and records
 * it as seen; Close resolves the promise with the choice that GoToCollection may have stored.
 */
#include "features/ladders/dueljourney/DuelJourneyBossDefeatedDialog.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/view/IAssetManager.h"
#include "common/view/SafeSetExtensions.h"
#include "common/view/UIUtils.h"
#include "engine/scene/Node.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/DuelJourneyBoss.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

DuelJourneyBossDefeatedDialogParams::DuelJourneyBossDefeatedDialogParams(std::shared_ptr<Engine::Promise<bool>> promise)
    : Promise(std::move(promise)) {
  AssetName = Asset;
}

Engine::Task<bool> DuelJourneyBossDefeatedDialog::Display() {
  auto promise = std::make_shared<Engine::Promise<bool>>();
  // The task is taken first, since the next line moves the promise into the parameters.
  Engine::Task<bool> closed = promise->GetTask();
  auto parameters = std::make_shared<DuelJourneyBossDefeatedDialogParams>(std::move(promise));
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

bool DuelJourneyBossDefeatedDialog::HasSeen() {
  const Player* player = GameState::Player();
  // An unset flag reads as 0, and so does a missing player: not seen.
  return player != nullptr && player->GetFlag(SeenFlag, 0) > 0;
}

void DuelJourneyBossDefeatedDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<DuelJourneyBossDefeatedDialogParams>(BaseParameters());
  auto* manager = dynamic_cast<DuelJourneyManager*>(ServiceLocator::DuelJourney());
  if (manager != nullptr) {
    const auto& boss = manager->GetBossCharacter();
    SetBossIcon(boss);
    Common::SafeSetExtensions::SafeSetText(
        bodyText,
        Common::Loc::alize(Common::Loc::GeneralSheet, "dueljourneybossdefeateddialog_text", {{"boss", boss.name()}}));
  }
  // Recorded when the dialog is shown, not when it closes, and even if the boss could not be
  // looked up.
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(SeenFlag, 1)));
}

void DuelJourneyBossDefeatedDialog::SetBossIcon(const game::DuelJourneyLocalComponent::Character& boss) {
  Common::IAssetManager* assets = ServiceLocator::Assets();
  // Checked before the portrait is created, so none is made without a container to hold it.
  if (!bossContainer || assets == nullptr) return;
  Engine::Node* portrait = assets->CreateAsset(boss.view_icon(), "", true);
  if (portrait == nullptr) return;
  Common::UIUtils::SetParent(*portrait, *bossContainer);
  if (auto* widget = portrait->GetComponent<DuelJourneyBoss>()) {
    // The same arguments a discovered boss gets in the collection grid.
    widget->Setup(true, false);
    // Fixed at 1 rather than read from the player's counts, as the dialog marks a first defeat.
    widget->SetDefeatCount(1);
  }
}

void DuelJourneyBossDefeatedDialog::GoToCollection() {
  // Must be set before Close, which resolves the promise with this value.
  goToCollection_ = true;
  Close();
}

void DuelJourneyBossDefeatedDialog::Close() {
  BaseDialog::Close();
  if (parameters_ != nullptr && parameters_->Promise != nullptr) {
    // The field is emptied before the promise is resolved, so a second Close, even one made by
    // code that resumes on the result, finds nothing left to resolve.
    auto promise = std::exchange(parameters_->Promise, nullptr);
    promise->TrySetResult(goToCollection_);
  }
}

}  // namespace Vevidu::Game
