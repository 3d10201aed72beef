/*
 * Shows a dialog gated by a flag stored on the player. ShouldDisplay reads the flag, Display opens
 * the dialog without checking it, and Show queues the command that sets it, so callers wanting it
 * once must ask first.
 */
#include "features/achievements/screens/AchievementsTutorialDialog.h"

#include <memory>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "features/achievements/screens/AchievementsNewFeatureDialog.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/ILobbyTabSwitch.h"

namespace Vevidu::Game {

bool AchievementsTutorialDialog::ShouldDisplay() {
  const Player* player = GameState::Player();
  return player != nullptr && player->GetFlag(SeenFlag, 0) == 0;
}

void AchievementsTutorialDialog::Display() {
  if (UIManager* manager = UIManager::Installed())
    manager->ShowDialog(std::make_shared<AchievementsTutorialDialogParams>());
}

void AchievementsTutorialDialog::Show() {
  // Both flags are queued on showing, not on closing, so a player who has seen this tutorial also
  // counts as having seen the new-feature dialog.
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(SeenFlag, 1)));
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(AchievementsNewFeatureDialog::SeenFlag, 1)));
}

void AchievementsTutorialDialog::OnCloseClicked() {
  Close();
  if (ILobbyTabSwitch* lobby = ILobbyTabSwitch::Active()) lobby->OnAchievementsButtonClicked();
}

}  // namespace Vevidu::Game
