/*
 * Announces a new season once per start year, listing its tiers with their points and rewards.
 * ShouldDisplay compares a player flag with the season's year, and Show writes that flag, so
 * showing the dialog is what stops it from coming back. Show also starts the reminder's wait,
 * which links this dialog to the later one.
 */
#include "features/achievements/screens/SeasonalAchievementStartingDialog.h"

#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/StringUtils.h"
#include "common/view/SafeSetExtensions.h"
#include "content/ET.h"
#include "engine/scene/Node.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/SeasonalAchievementsManager.h"
#include "features/achievements/screens/SeasonalAchievementDialogParams.h"
#include "features/achievements/screens/SeasonalAchievementReminderDialog.h"
#include "features/achievements/screens/SeasonalAchievementUI.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

const SeasonalAchievement* ActiveSeason() {
  const SeasonalAchievementsManager* manager = SeasonalAchievementsManager::Installed();
  return manager != nullptr ? manager->GetActiveSeasonalAchievement(false, false) : nullptr;
}

template <class T>
T* At(const std::vector<Engine::Ref<T>>& refs, int index) {
  // A season may have more tiers than the dialog has labels; an index past the end gives null and
  // the caller skips that label.
  return index < static_cast<int>(refs.size()) ? refs[static_cast<std::size_t>(index)].Get() : nullptr;
}

}  // namespace

// Unlike the reminder's timer name, this one holds no year: the year is the flag's value, so one
// flag serves each return of the season.
std::string SeasonalAchievementStartingDialog::YearFlag(const SeasonalAchievement& seasonal) {
  return ET::GetName(&seasonal.EntityTemplate()) + YearFlagSuffix;
}

bool SeasonalAchievementStartingDialog::ShouldDisplay() {
  const SeasonalAchievement* seasonal = ActiveSeason();
  const Player* player = GameState::Player();
  if (seasonal == nullptr || player == nullptr) return false;
  // An unset flag reads as 0, which matches no real start year. For a season starting in 2025, a
  // flag of 0 or 2024 shows the dialog and 2025 does not.
  return player->GetFlag(YearFlag(*seasonal), 0) != seasonal->StartTimeUtc().Year();
}

Engine::Task<bool> SeasonalAchievementStartingDialog::Display() {
  const SeasonalAchievement* seasonal = ActiveSeason();
  if (seasonal == nullptr) return Engine::Task<bool>::FromResult(false);
  return SeasonalAchievementDialogParams::Show(seasonal->SeasonalComponent().starting_dialog().path());
}

void SeasonalAchievementStartingDialog::Show() {
  SeasonalAchievementReminderDialog::SetCooldown();
  const bool gems = SeasonalAchievementUI::ExperimentVariant() == SeasonalAchievementUI::GemsVariant;
  SafeSetExtensions::SafeSetState(stateSwitch, gems ? "gems" : "chests");
  const SeasonalAchievement* seasonal = ActiveSeason();
  AchievementsManager* achievements = AchievementsManager::Installed();
  if (seasonal == nullptr) return;
  // Stored before the achievements manager is checked, so the season counts as announced even if
  // the tier rows below are never filled.
  Common::TaskExtensions::WrapErrors(
      game::Enqueue(SetFlagCommand::Create(YearFlag(*seasonal), seasonal->StartTimeUtc().Year())));
  SafeSetExtensions::SafeSetText(timerLabel,
                                 Common::StringUtils::FormatTime(seasonal->EndTimeUtc() - GameTime::Now(), 2));
  if (achievements == nullptr) return;
  const game::EntityTemplate& et = seasonal->EntityTemplate();
  const int tiers = et.components().achievement().tiers_size();
  // Rows beyond the season's tiers are hidden: with five containers and three tiers, rows 0 to 2
  // show and rows 3 and 4 do not.
  for (int row = 0; row < static_cast<int>(tierContainers.size()); ++row)
    SafeSetExtensions::SafeSetActive(tierContainers[static_cast<std::size_t>(row)], row < tiers);
  std::int64_t points = 0;
  for (int tier = 0; tier < tiers; ++tier) {
    const game::AchievementTierGoal* goal = achievements->GetValidTierGoal(et, tier);
    // A tier without a valid goal adds no points and leaves its labels as they were.
    if (goal == nullptr) continue;
    // The labels show a running total, not each tier's own score: goals of 10, 20 and 30 read 10,
    // 30 and 60.
    points += achievements->GetGoalScore(et, *goal);
    if (TextLabel* label = At(pointsLabels, tier)) label->SetText(std::to_string(points));
    if (TextLabel* label = At(gems ? gemRewardLabels : xpRewardLabels, tier))
      label->SetText("x" + std::to_string(SeasonalAchievementUI::RewardAmount(*goal)));
  }
}

void SeasonalAchievementStartingDialog::Close() {
  // Held across the base close, so the promise can be completed once the dialog has closed.
  const auto parameters = BaseParameters();
  BaseDialog::Close();
  SeasonalAchievementDialogParams::Complete(parameters);
}

void SeasonalAchievementStartingDialog::OnPlayNowClicked() {
  // Closes first, so the dialog's promise is completed before the match begins; without a game
  // manager the button just closes the dialog.
  Close();
  if (PellmoraGameManager* game = ServiceLocator::Pellmora())
    Common::TaskExtensions::WrapErrors(game->BeginPlayNewMatch(PlaySource));
}

}  // namespace Vevidu::Game
