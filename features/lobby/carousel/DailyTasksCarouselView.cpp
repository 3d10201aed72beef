/*
 * Shows the daily tasks' progress on a carousel page and claims their group reward from it. Setup
 * stores the cell data through the base class, then Render reads a fresh DailyTasksProgress and
 * fills in the count, the bar and the state. A claim goes out as a player command, shows its
 * chest, refreshes the achievement groups and ends in Setup again, so the page redraws from the
 * refreshed progress. isBusy_ ties the click handler to that coroutine.
 */
#include "features/lobby/carousel/DailyTasksCarouselView.h"

#include <utility>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/ui/Image.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/ClaimAchievementGroupRewardCommand.h"
#include "features/achievements/screens/DailyTasksDialog.h"
#include "features/achievements/screens/DailyTasksProgress.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t Group = KnownETs::DailyTaskAchievementGroup;

// Null when no manager is installed or the installed one is of another type, so callers check the
// result.
AchievementsManager* Achievements() { return dynamic_cast<AchievementsManager*>(ServiceLocator::Achievements()); }

}  // namespace

void DailyTasksCarouselView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  CarouselScrollerItem::Setup(std::move(cellData));
  Render();
}

void DailyTasksCarouselView::Render() {
  isBusy_ = false;
  const DailyTasksProgress progress = DailyTasksProgress::Read();
  if (taskProgressText) taskProgressText->SetText(DailyTasksProgress::CountsText(progress.Done, progress.Total()));
  if (taskProgressBar) {
    // With 3 of 4 tasks done the bar fills to 0.75; with no tasks it stays at 0 instead of
    // dividing by zero.
    taskProgressBar->SetFillAmount(
        progress.Total() > 0 ? static_cast<float>(progress.Done) / static_cast<float>(progress.Total()) : 0.0F);
  }
  if (stateSwitch) stateSwitch->SetState(progress.GroupRewardDue() ? "claim" : "progress");
}

void DailyTasksCarouselView::OnClicked() { Common::TaskExtensions::WrapErrors(DailyTasksDialog::Display()); }

void DailyTasksCarouselView::OnClaimGroupClicked() {
  if (isBusy_) return;
  // Set before the coroutine starts, so a second click during the wait returns above.
  isBusy_ = true;
  Common::TaskExtensions::WrapErrors(ClaimGroupReward());
}

Engine::Task<void> DailyTasksCarouselView::ClaimGroupReward() {
  const game::PlayerCommandResult result = co_await game::Enqueue(ClaimAchievementGroupRewardCommand::Create(Group));
  if (result.successful() && result.has_generic_grants_command_result()) {
    // Copied out of the result, because Display takes over a vector of its own.
    std::vector<game::Grant> grants(result.generic_grants_command_result().grants().begin(),
                                    result.generic_grants_command_result().grants().end());
    co_await ChestOverlayDialog::Display("gold", std::move(grants), false);
  }
  isBusy_ = false;
  if (AchievementsManager* achievements = Achievements()) co_await achievements->RefreshGroups();
  Setup(data);
}

}  // namespace Vevidu::Game
