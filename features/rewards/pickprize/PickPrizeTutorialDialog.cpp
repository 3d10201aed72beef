/*
 * Shows the tutorial once the feature is unlocked and while the player's seen flag is still 0.
 * Showing the dialog by either route enqueues the flag as 1, which ends the automatic display.
 */
#include "features/rewards/pickprize/PickPrizeTutorialDialog.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "features/rewards/pickprize/PickPrizeDialogParams.h"
#include "features/rewards/pickprize/PickPrizeManager.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"

namespace Vevidu::Game {

bool PickPrizeTutorialDialog::ShouldDisplay() {
  Player* player = GameState::Player();
  return player != nullptr && PickPrizeManager::Installed().IsUnlocked() && player->GetFlag(SeenFlag, 0) == 0;
}

Engine::Task<bool> PickPrizeTutorialDialog::Display() { return PickPrizeDialogParams::Show(Asset); }

void PickPrizeTutorialDialog::SetSeen() {
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(SeenFlag, 1)));
}

void PickPrizeTutorialDialog::Show() { SetSeen(); }

void PickPrizeTutorialDialog::Close() {
  // Held in a local before the base close, so that completing the parameters does not read them
  // from a closed dialog.
  const auto parameters = BaseParameters();
  BaseDialog::Close();
  PickPrizeDialogParams::Complete(parameters, true);
}

}  // namespace Vevidu::Game
