/*
 * Compares a stored year with the active season's start year to decide whether to announce the
 * season, then opens its dialog. Displaying it also starts the reminder's timer, which the
 * reminder needs before it can fall due.
 */
#include "features/achievements/SeasonalAchievementStartingDialog.h"

#include <memory>
#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "content/ET.h"
#include "features/achievements/SeasonalAchievementReminderDialog.h"
#include "features/achievements/SeasonalAchievementsManager.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {
namespace {

const SeasonalAchievement* ActiveSeason() {
  const SeasonalAchievementsManager* manager = SeasonalAchievementsManager::Installed();
  return manager != nullptr ? manager->GetActiveSeasonalAchievement(false, false) : nullptr;
}

// The key holds no year; the year is the value. With "Winter_year" at 2024 the 2024 season stays
// quiet, while the one starting in 2025 differs and shows.
std::string YearFlag(const SeasonalAchievement& seasonal) {
  return ET::GetName(&seasonal.EntityTemplate()) + SeasonalAchievementStartingDialog::YearFlagSuffix;
}

}  // namespace

bool SeasonalAchievementStartingDialog::ShouldDisplay() {
  const SeasonalAchievement* seasonal = ActiveSeason();
  const Player* player = GameState::Player();
  if (seasonal == nullptr || player == nullptr) return false;
  // A flag that was never set reads 0, which differs from a real start year, so a first season
  // shows.
  return player->GetFlag(YearFlag(*seasonal), 0) != seasonal->StartTimeUtc().Year();
}

bool SeasonalAchievementStartingDialog::Display() {
  const SeasonalAchievement* seasonal = ActiveSeason();
  if (seasonal == nullptr) return false;
  // Both writes come before the asset and UI checks, so a season without an asset still counts as
  // announced and is not offered again for that year.
  SeasonalAchievementReminderDialog::SetCooldown();
  Common::TaskExtensions::WrapErrors(
      game::Enqueue(SetFlagCommand::Create(YearFlag(*seasonal), seasonal->StartTimeUtc().Year())));
  // A season without a dialog of its own has nothing to show.
  const std::string& asset = seasonal->SeasonalComponent().starting_dialog().path();
  if (asset.empty()) return false;
  auto parameters = std::make_shared<BaseDialogParams>();
  parameters->AssetName = asset;
  UIManager* ui = UIManager::Installed();
  if (ui == nullptr) return false;
  ui->ShowDialog(parameters);
  return true;
}

}  // namespace Vevidu::Game
