/*
 * Shows how a race works and records that the player has been shown it. Show enqueues the seen
 * flag on opening, not on closing, and Close completes the task from Display with true, as there
 * is no choice to report.
 */
#include "features/ladders/racemode/RaceModeTutorialDialog.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/SafeSetExtensions.h"
#include "features/ladders/racemode/RaceModeDialogParams.h"
#include "features/ladders/racemode/RaceModeManager.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {

Engine::Task<bool> RaceModeTutorialDialog::Display() { return RaceModeDialogParams::Show(Asset); }

// Without a player this answers false, the same as for a flag never set.
bool RaceModeTutorialDialog::HasSeen() {
  const Player* player = GameState::Player();
  return player != nullptr && player->GetFlag(SeenFlag, 0) > 0;
}

void RaceModeTutorialDialog::Show() {
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(SeenFlag, 1)));
  RaceModeManager* manager = ServiceLocator::RaceMode();
  const game::RaceModeConfig* config = manager != nullptr ? manager->GetConfig() : nullptr;
  // With no manager or config, the banner's state is left untouched.
  if (config != nullptr) Common::SafeSetExtensions::SafeSetState(presentationStateSwitch, config->id());
}

void RaceModeTutorialDialog::Close() {
  const auto parameters = BaseParameters();
  BaseDialog::Close();
  RaceModeDialogParams::Complete(parameters, true);
}

}  // namespace Vevidu::Game
