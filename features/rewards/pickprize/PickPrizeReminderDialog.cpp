/*
 * Decides when to remind the player of a run and keeps the timer behind it. ShouldDisplay either
 * arms the timer, when the stored flag differs from the run's id, or compares the clock with it.
 * Show arms it again, so the next wait counts from the showing.
 */
#include "features/rewards/pickprize/PickPrizeReminderDialog.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "features/rewards/pickprize/PickPrizeManager.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/commands/SetTimerCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IStats.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

PickPrizeTutorialDialogParams::PickPrizeTutorialDialogParams() { AssetName = PickPrizeReminderDialog::Asset; }

void PickPrizeReminderDialog::ResetTimer() {
  // Four hours are 14400 seconds, and the fraction is dropped below: a time of 1000.7 gives 15400.
  const double due = Common::DateTimeExtensions::ToUnixTime(GameTime::Now()) + QuietHours * 3600;
  Common::TaskExtensions::WrapErrors(
      game::Enqueue(SetTimerCommand::Create(TimerKey, static_cast<std::int64_t>(std::floor(due)))));
}

bool PickPrizeReminderDialog::ShouldDisplay() {
  UIManager* ui = UIManager::Installed();
  Player* player = GameState::Player();
  const PickPrizeManager& manager = PickPrizeManager::Installed();
  // With a dialog open this returns before anything is enqueued, so the timer is not armed either.
  // A missing UI manager does not block.
  if (player == nullptr || (ui != nullptr && ui->IsDialogOpen()) || !manager.IsUnlocked()) return false;
  const game::PickPrizeState record = manager.GetState();
  // The record comes renewed, so the count is 0 again once a cooldown has ended.
  if (record.completed_count() >= 1) return false;
  if (std::int64_t{player->GetFlag(FlagKey, -1)} != record.id()) {
    const auto flag = static_cast<std::int32_t>(record.id() & 0xFFFFFFFF);
    Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(FlagKey, flag)));
    ResetTimer();
    // The call that arms the timer does not show the reminder.
    return false;
  }
  return Common::DateTimeExtensions::ToUnixTime(GameTime::Now()) >= static_cast<double>(player->GetTimer(TimerKey));
}

void PickPrizeReminderDialog::Display() {
  if (UIManager* manager = UIManager::Installed())
    manager->ShowDialog(std::make_shared<PickPrizeTutorialDialogParams>());
}

void PickPrizeReminderDialog::Show() {
  ResetTimer();
  if (IStats* stats = ServiceLocator::Stats()) stats->Count(StatsAction::view_pap_reminder_pop_up, {});
}

}  // namespace Vevidu::Game
