/*
 * Decides whether the player should be reminded of the temple, shows the reminder and records when
 * it was seen. TryDisplay asks IsDue and then waits for the dialog; Show fills it in and stamps
 * the timer that the next IsDue reads.
 */
#include "features/rewards/temple/TempleReminderDialog.h"

#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "features/rewards/temple/TempleDialogParams.h"
#include "features/rewards/temple/TempleManager.h"
#include "player/Player.h"
#include "player/commands/SetTimerCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

bool TempleReminderDialog::IsDue() {
  const TempleManager temple;
  Player* player = GameState::Player();
  if (player == nullptr || !temple.IsActive()) return false;
  if (player->GetResourceValue(TempleManager::PickaxeEtid, GameTime::Now(), true) < 1) return false;
  Common::DateTime seen;
  // Without a stamp the reminder is due at once. With one, 7.9 hours is too early and exactly 8 is
  // enough.
  if (player->TryGetTimerDateTime(SeenKey, seen) && (GameTime::Now() - seen).TotalHours() < QuietHours) return false;
  return true;
}

Engine::Task<bool> TempleReminderDialog::TryDisplay() {
  if (!IsDue()) co_return false;
  co_await Display();
  co_return true;
}

void TempleReminderDialog::SetSeen() {
  // The command is not awaited, so the stamp may land a little after this returns.
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetTimerCommand::Create(SeenKey)));
}

Engine::Task<bool> TempleReminderDialog::Display() { return TempleDialogParams::Show(Asset); }

void TempleReminderDialog::Show() {
  Setup();
  // Stamped on showing, not on closing, so the quiet time runs from the moment the reminder
  // appears.
  SetSeen();
}

void TempleReminderDialog::Setup() {
  const TempleManager temple;
  Player* player = GameState::Player();
  if (player == nullptr) return;
  // The switch's states are named by the door count, such as "3" after three doors.
  if (stateSwitch) stateSwitch->SetState(std::to_string(temple.GetState().doors_completed()));
  if (pickaxeLabel) {
    pickaxeLabel->SetText(std::to_string(player->GetResourceValue(TempleManager::PickaxeEtid, GameTime::Now(), true)));
  }
}

void TempleReminderDialog::Close() {
  // Taken before the base close and completed after it, as the caller of Display waits on them.
  const auto parameters = BaseParameters();
  BaseDialog::Close();
  TempleDialogParams::Complete(parameters);
}

}  // namespace Vevidu::Game
