/*
 * Opens the new-tiles dialog and keeps a player flag that tells whether it was already shown.
 */
#include "features/tiles/NewTilesDialog.h"

#include <memory>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

// Does not consult ShouldDisplay, so callers ask that first; without an installed manager nothing
// opens.
void NewTilesDialog::Display() {
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::make_shared<NewTilesDialogParams>());
}

bool NewTilesDialog::ShouldDisplay() {
  const Player* player = GameState::Player();
  return player != nullptr && player->GetFlag(kSeenFlag, 0) == 0;
}

void NewTilesDialog::Show() {
  BaseDialog::Show();
  // Set on opening, so closing the dialog plays no part.
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(kSeenFlag, 1)));
}

}  // namespace Vevidu::Game
