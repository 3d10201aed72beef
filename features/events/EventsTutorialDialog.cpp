/*
 * Tells from a player flag whether the events tutorial is due, shows it through the UI manager,
 * and on closing opens the events of an active lobby.
 */
#include "features/events/EventsTutorialDialog.h"

#include <memory>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/ILobbyTabSwitch.h"

namespace Vevidu::Game {

bool EventsTutorialDialog::ShouldDisplay() {
  const Player* player = GameState::Player();
  return player != nullptr && player->GetFlag(SeenFlag, 0) == 0;
}

// Does not ask ShouldDisplay itself, and does nothing while no UI manager is installed.
void EventsTutorialDialog::Display() {
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::make_shared<EventsTutorialDialogParams>());
}

void EventsTutorialDialog::Show() {
  // Neither command is awaited, so the dialog does not wait for the flags.
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(SeenFlag, 1)));
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(NewFeatureFlag, 1)));
}

void EventsTutorialDialog::OnCloseClicked() {
  Close();
  if (ILobbyTabSwitch* lobby = ILobbyTabSwitch::Active()) lobby->OnEventsButtonClicked();
}

}  // namespace Vevidu::Game
