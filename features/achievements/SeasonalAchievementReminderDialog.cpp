/*
 * Decides when a running season's reminder may open, and opens it. The check and the display both
 * look the season up through the installed manager and share one player timer, keyed by template
 * name and start year. Display restarts that timer, so an opening pushes the next one back.
 */
#include "features/achievements/SeasonalAchievementReminderDialog.h"

#include <memory>
#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "content/ET.h"
#include "features/achievements/SeasonalAchievementsManager.h"
#include "player/Player.h"
#include "player/commands/SetTimerCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {
namespace {

// With both arguments false, a locked seasonal feature or a completed season that is not a
// leaderboard gives null, so neither is reminded of.
const SeasonalAchievement* ActiveSeason() {
  const SeasonalAchievementsManager* manager = SeasonalAchievementsManager::Installed();
  return manager != nullptr ? manager->GetActiveSeasonalAchievement(false, false) : nullptr;
}

}  // namespace

// A template named "Winter" that started in 2024 gives "Winter_2024"; its 2025 season gets a timer
// of its own.
std::string SeasonalAchievementReminderDialog::GetTimerFlag(const SeasonalAchievement& seasonal) {
  return ET::GetName(&seasonal.EntityTemplate()) + "_" + std::to_string(seasonal.StartTimeUtc().Year());
}

bool SeasonalAchievementReminderDialog::ShouldDisplay() {
  const Player* player = GameState::Player();
  if (player == nullptr || player->GetExperimentVariant(Experiment, 0) != ReminderVariant) return false;
  const SeasonalAchievement* seasonal = ActiveSeason();
  Common::DateTime due;
  return seasonal != nullptr && player->TryGetTimerDateTime(GetTimerFlag(*seasonal), due) &&
         GameTime::Now().ToUniversalTime() >= due;
}

bool SeasonalAchievementReminderDialog::Display() {
  const SeasonalAchievement* seasonal = ActiveSeason();
  if (seasonal == nullptr) return false;
  // Runs before the asset check, so a season without an asset also waits out the cooldown before
  // ShouldDisplay can be true again.
  SetCooldown();
  // A season without a dialog of its own has nothing to show.
  const std::string& asset = seasonal->SeasonalComponent().reminder_dialog().path();
  if (asset.empty()) return false;
  auto parameters = std::make_shared<BaseDialogParams>();
  parameters->AssetName = asset;
  UIManager* ui = UIManager::Installed();
  if (ui == nullptr) return false;
  ui->ShowDialog(parameters);
  return true;
}

void SeasonalAchievementReminderDialog::SetCooldown() {
  const SeasonalAchievement* seasonal = ActiveSeason();
  if (seasonal == nullptr) return;
  // Set at 14:00 UTC, the timer falls due at 18:00 UTC, and ShouldDisplay passes from that moment
  // on.
  Common::TaskExtensions::WrapErrors(game::Enqueue(
      SetTimerCommand::Create(GetTimerFlag(*seasonal), GameTime::Now().ToUniversalTime().AddHours(CooldownHours))));
}

}  // namespace Vevidu::Game
