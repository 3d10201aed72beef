/*
 * Decides whether the announcement is due, opens it, and records it as seen through a player flag.
 */
#include "features/achievements/screens/AchievementsNewFeatureDialog.h"

#include <memory>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

bool AchievementsNewFeatureDialog::ShouldDisplay() {
  const Player* player = GameState::Player();
  // A flag that was never set reads as 0, so the dialog is due; without a player it is not.
  return player != nullptr && player->GetFlag(SeenFlag, 0) == 0;
}

void AchievementsNewFeatureDialog::Display() {
  if (UIManager* manager = UIManager::Installed())
    manager->ShowDialog(std::make_shared<AchievementsNewFeatureDialogParams>());
}

void AchievementsNewFeatureDialog::Show() {
  // Set on showing, not on closing, so leaving the game with the dialog open still counts as seen.
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(SeenFlag, 1)));
}

}  // namespace Vevidu::Game
