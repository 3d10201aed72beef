/*
 * Opens the achievements dialog and keeps its list current while it is up. Show fills the list and
 * subscribes to the player's scored and tier claimed events; both arrive at AchievementUpdated,
 * which refreshes the list through UpdateUI. Close and OnDestroy both end in Unsubscribe, and
 * subscribed_ keeps the two sides paired.
 */
#include "features/achievements/screens/AchievementsDialog.h"

#include <memory>

#include "common/hub/GameState.h"
#include "features/achievements/screens/AchievementsTutorialDialog.h"
#include "features/achievements/screens/AchievementsUI.h"
#include "player/Player.h"
#include "schema/game/events/ModelEvents.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

void AchievementsDialog::Display() {
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::make_shared<AchievementsDialogParams>());
}

void AchievementsDialog::Show() {
  if (achievementsUI) achievementsUI->Setup();
  Player* player = GameState::Player();
  // The flag keeps a second Show from adding the handlers again, which would refresh the list
  // twice for one event.
  if (player != nullptr && !subscribed_) {
    subscribed_ = true;
    game::SubscribeAchievementScoredModelEvent(*player,
                                               ModelEventCallback(this, &AchievementsDialog::AchievementUpdated));
    game::SubscribeAchievementTierClaimedModelEvent(*player,
                                                    ModelEventCallback(this, &AchievementsDialog::AchievementUpdated));
  }
  // Comes last, so the list is already filled when the tutorial opens.
  if (AchievementsTutorialDialog::ShouldDisplay()) AchievementsTutorialDialog::Display();
}

void AchievementsDialog::Close() {
  BaseDialog::Close();
  Unsubscribe();
}

void AchievementsDialog::OnDestroy() {
  Unsubscribe();
  BaseDialog::OnDestroy();
}

void AchievementsDialog::Unsubscribe() {
  // Close may be followed by OnDestroy; the second call ends here.
  if (!subscribed_) return;
  subscribed_ = false;
  if (Player* player = GameState::Player()) {
    // The callback is built anew from the same object and method as in Show, which is what
    // identifies the handler to remove.
    game::UnsubscribeAchievementScoredModelEvent(*player,
                                                 ModelEventCallback(this, &AchievementsDialog::AchievementUpdated));
    game::UnsubscribeAchievementTierClaimedModelEvent(
        *player, ModelEventCallback(this, &AchievementsDialog::AchievementUpdated));
  }
}

void AchievementsDialog::AchievementUpdated(game::ModelEvent& /*event*/) { UpdateUI(); }

void AchievementsDialog::UpdateUI() {
  if (achievementsUI) achievementsUI->UpdateUI();
}

void AchievementsDialog::OnHelpClicked() { AchievementsTutorialDialog::Display(); }

}  // namespace Vevidu::Game
