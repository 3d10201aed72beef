/*
 * Decides when the seasonal reminder is due, opens it and starts its next wait. The wait is a
 * timer stored on the player under a name made from the season; ShouldDisplay reads it and
 * SetCooldown writes it through a queued command. Showing the dialog restarts the wait, whether or
 * not the player acts on it.
 */
#include "features/achievements/screens/SeasonalAchievementReminderDialog.h"

#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "content/ET.h"
#include "features/achievements/SeasonalAchievementsManager.h"
#include "features/achievements/screens/SeasonalAchievementDialogParams.h"
#include "features/achievements/screens/SeasonalAchievementUI.h"
#include "player/Player.h"
#include "player/commands/SetTimerCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"

namespace Vevidu::Game {
namespace {

const SeasonalAchievement* ActiveSeason() {
  const SeasonalAchievementsManager* manager = SeasonalAchievementsManager::Installed();
  return manager != nullptr ? manager->GetActiveSeasonalAchievement(false, false) : nullptr;
}

}  // namespace

std::string SeasonalAchievementReminderDialog::GetTimerFlag(const SeasonalAchievement& seasonal) {
  // The year keeps a returning season apart from its earlier run: a template named Spring starting
  // in 2025 gives Spring_2025.
  return ET::GetName(&seasonal.EntityTemplate()) + "_" + std::to_string(seasonal.StartTimeUtc().Year());
}

bool SeasonalAchievementReminderDialog::ShouldDisplay() {
  const Player* player = GameState::Player();
  if (player == nullptr || SeasonalAchievementUI::ExperimentVariant() != ReminderVariant) return false;
  const SeasonalAchievement* seasonal = ActiveSeason();
  Common::DateTime due;
  // A season with no timer yet is not due, so the reminder cannot come before a first wait has
  // been set. At the exact due time it may show.
  return seasonal != nullptr && player->TryGetTimerDateTime(GetTimerFlag(*seasonal), due) &&
         GameTime::Now().ToUniversalTime() >= due;
}

Engine::Task<bool> SeasonalAchievementReminderDialog::Display() {
  const SeasonalAchievement* seasonal = ActiveSeason();
  if (seasonal == nullptr) return Engine::Task<bool>::FromResult(false);
  return SeasonalAchievementDialogParams::Show(seasonal->SeasonalComponent().reminder_dialog().path());
}

void SeasonalAchievementReminderDialog::SetCooldown() {
  const SeasonalAchievement* seasonal = ActiveSeason();
  if (seasonal == nullptr) return;
  Common::TaskExtensions::WrapErrors(game::Enqueue(
      SetTimerCommand::Create(GetTimerFlag(*seasonal), GameTime::Now().ToUniversalTime().AddHours(CooldownHours))));
}

void SeasonalAchievementReminderDialog::Show() {
  if (ui) ui->Setup();
  SetCooldown();
}

void SeasonalAchievementReminderDialog::Close() {
  // Fetched before the base class closes the dialog; the promise is completed last, so whoever
  // awaits it continues after the close.
  const auto parameters = BaseParameters();
  BaseDialog::Close();
  SeasonalAchievementDialogParams::Complete(parameters);
}

}  // namespace Vevidu::Game
