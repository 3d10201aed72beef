/*
 * Shows the progress of the daily tasks in one row and claims the reward for the whole group.
 * Setup reads a fresh DailyTasksProgress and doubles as the redraw: the dialog and claim
 * coroutines both end by calling it with the row's own `data`. OnUpdate keeps the countdown going
 * from the `timer` Setup stored, and `_isBusy` holds off a second claim.
 */
#include "features/achievements/screens/AchievementUIDailyTaskContainer.h"

#include <utility>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/text/CultureInfo.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/ClaimAchievementGroupRewardCommand.h"
#include "features/achievements/screens/DailyTasksDialog.h"
#include "features/achievements/screens/DailyTasksProgress.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

constexpr std::int32_t Group = KnownETs::DailyTaskAchievementGroup;

}  // namespace

void AchievementUIDailyTaskContainer::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  // The row draws itself wholly: it keeps the data without drawing an achievement row.
  data = std::dynamic_pointer_cast<AchievementUICellData>(std::move(cellData));
  RegisterForEvents();
  _isBusy = false;
  const DailyTasksProgress progress = DailyTasksProgress::Read();
  SafeSetExtensions::SafeSetText(taskProgressText, DailyTasksProgress::CountsText(progress.Done, progress.Total()));
  // With 3 of 4 tasks done the bar fills to 0.75; with no tasks it stays empty instead of dividing
  // by zero.
  SafeSetExtensions::SafeSetFill(
      taskProgressBar,
      progress.Total() > 0 ? static_cast<float>(progress.Done) / static_cast<float>(progress.Total()) : 0.0F);
  // The one button has two looks: "claim" while the group's reward is due, otherwise "view".
  SafeSetExtensions::SafeSetState(buttonSwitch, progress.GroupRewardDue() ? "claim" : "view");
  const AchievementsManager* manager = AchievementsManager::Installed();
  const AchievementGroup* group = manager != nullptr ? manager->GetAchievementGroup(Group, true) : nullptr;
  // Without a manager or group there is no time, which also keeps ClaimGroupReward from refreshing
  // the groups.
  timer = group != nullptr ? manager->GetNextGroupAchievementStartTime(*group) : std::nullopt;
  // Counts the single tasks ready to claim, separate from the group reward on the button. The
  // badge is hidden at zero, though its label is still written.
  SafeSetExtensions::SafeSetActive(badgeContainer, progress.Claimable > 0);
  SafeSetExtensions::SafeSetText(badgeLabel, Common::N0(progress.Claimable));
  // Lets OnUpdate past its guard, so the call below already writes the time.
  timerSet = true;
  OnUpdate();
}

void AchievementUIDailyTaskContainer::OnUpdate() {
  if (!timerSet) return;
  const std::string left = DailyTasksProgress::TimeLeftText(timer);
  SafeSetExtensions::SafeSetText(timeLeftText, left);
  SafeSetExtensions::SafeSetText(timeTillNextText, left);
}

void AchievementUIDailyTaskContainer::OnOpenTasksDialog() {
  Common::TaskExtensions::WrapErrors(OpenTasksDialogAsync());
}

Engine::Task<void> AchievementUIDailyTaskContainer::OpenTasksDialogAsync() {
  const Engine::Ref<AchievementUIDailyTaskContainer> self(*this);
  co_await DailyTasksDialog::Display();
  // Progress may have changed while the dialog was open, so the row is drawn anew, provided it
  // still exists after the wait.
  if (self) Setup(data);
}

void AchievementUIDailyTaskContainer::OnClaimGroupClicked() {
  if (_isBusy) return;
  // Set before the coroutine starts, so a second click cannot enqueue another claim while the
  // first one is waiting.
  _isBusy = true;
  Common::TaskExtensions::WrapErrors(ClaimGroupReward());
}

Engine::Task<void> AchievementUIDailyTaskContainer::ClaimGroupReward() {
  const Engine::Ref<AchievementUIDailyTaskContainer> self(*this);
  const game::PlayerCommandResult result = co_await game::Enqueue(ClaimAchievementGroupRewardCommand::Create(Group));
  if (!self) co_return;
  // A failed command, or a result without grants of this kind, skips the chest but still goes on
  // to clear the flag and redraw.
  if (result.successful() && result.has_generic_grants_command_result()) {
    std::vector<game::Grant> grants(result.generic_grants_command_result().grants().begin(),
                                    result.generic_grants_command_result().grants().end());
    co_await ChestOverlayDialog::Display("gold", std::move(grants), false);
    if (!self) co_return;
  }
  _isBusy = false;
  // If the countdown has run out by now, the groups are refreshed first, so that the redraw below
  // reads the new tasks instead of the expired ones. An empty `timer` skips this.
  if (timer && *timer <= GameTime::Now()) {
    if (AchievementsManager* manager = AchievementsManager::Installed()) co_await manager->RefreshGroups();
    if (!self) co_return;
  }
  Setup(data);
}

void AchievementUIDailyTaskContainer::RegisterForEvents() {
  groupEvents_.Subscribe(ModelEventCallback(this, &AchievementUIDailyTaskContainer::OnUpdateEvent));
}

void AchievementUIDailyTaskContainer::UnregisterFromEvents() { groupEvents_.Unsubscribe(); }

void AchievementUIDailyTaskContainer::OnDestroy() {
  // Ends the callbacks into this row before the base class destroys it.
  UnregisterFromEvents();
  AchievementUI::OnDestroy();
}

// The list redraws the row when it rebuilds; the events only keep it informed.
void AchievementUIDailyTaskContainer::OnUpdateEvent(game::ModelEvent& /*event*/) {}

}  // namespace Vevidu::Game
