/*
 * Fills a fixed set of slots with the day's tasks and runs the claims for single tasks and for the
 * whole group. Display creates a promise that travels in the dialog parameters; Show picks it up,
 * and Close or OnDestroy completes it. Render is the one place that rebuilds everything from
 * player state, and it runs on Show and again after each claim. In between, the busy flag turns
 * taps away while OnUpdate keeps the countdown moving.
 */
#include "features/achievements/screens/DailyTasksDialog.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameTime.h"
#include "common/text/CultureInfo.h"
#include "common/text/StringUtils.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/anim/Ease.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/ClaimAchievementGroupRewardCommand.h"
#include "features/achievements/screens/AchievementUIDaily.h"
#include "features/achievements/screens/DailyTasksProgress.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

constexpr float kProgressSeconds = 0.5F;
// Matches the half second of the bar's tween, so the count text changes just as the bar arrives.
// Change the two together.
constexpr int kAfterProgressMs = 500;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.DailyTasksDialog"); }

// The cast avoids integer division, so 3 of 4 gives 0.75 and not 0, and an empty task list gives
// an empty bar instead of a division by zero.
float Ratio(int done, int total) { return total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0F; }

}  // namespace

// Not a coroutine: only the parameters own the promise, so a dialog that goes
// without closing frees its waiters instead of keeping them in a cycle.
Engine::Task<bool> DailyTasksDialog::Display() {
  auto promise = std::make_shared<Engine::Promise<bool>>();
  Engine::Task<bool> closed = promise->GetTask();
  if (UIManager* manager = UIManager::Installed())
    manager->ShowDialog(std::make_shared<DailyTasksDialogParameters>(promise));
  else
    promise->TrySetResult(true);
  return closed;
}

void DailyTasksDialog::Show() {
  if (auto parameters = std::dynamic_pointer_cast<DailyTasksDialogParameters>(BaseParameters())) {
    _parameters = std::move(parameters);
    _promise = _parameters->Promise;
  }
  banner_.Begin();
  Render();
}

void DailyTasksDialog::Close() {
  BaseDialog::Close();
  banner_.End();
  // Close and OnDestroy may both reach the same promise, so each one uses the Try form, which
  // tolerates a result that is already set.
  if (_promise) _promise->TrySetResult(true);
}

void DailyTasksDialog::OnDestroy() {
  // Taken away without a close (a scene change): the bar and the caller are answered all the same.
  banner_.End();
  if (_promise) _promise->TrySetResult(true);
  BaseDialog::OnDestroy();
}

bool DailyTasksDialog::SortAchievements(const game::EntityTemplate& a, const game::EntityTemplate& b) {
  const AchievementsManager* manager = AchievementsManager::Installed();
  if (manager == nullptr) return false;
  const bool claimableA = manager->IsAchievementTierClaimable(a);
  const bool claimableB = manager->IsAchievementTierClaimable(b);
  // Two claimable tasks compare as equal here and never reach the score, so the stable sort keeps
  // their incoming order. Answering true both ways round would break the strict ordering that the
  // sort requires. The test for complete tasks below works the same way.
  if (claimableA || claimableB) return claimableA && !claimableB;
  const bool completeA = manager->IsAchievementComplete(a);
  const bool completeB = manager->IsAchievementComplete(b);
  if (completeA || completeB) return !completeA && completeB;
  return manager->GetAchievementState(a.entity_template_id()).score() >
         manager->GetAchievementState(b.entity_template_id()).score();
}

void DailyTasksDialog::Render() {
  _isBusy = false;
  DailyTasksProgress progress = DailyTasksProgress::Read();
  std::stable_sort(
      progress.Tasks.begin(), progress.Tasks.end(),
      [](const game::EntityTemplate* a, const game::EntityTemplate* b) { return SortAchievements(*a, *b); });
  const AchievementsManager* manager = AchievementsManager::Installed();
  const auto claim = [self = Engine::Ref<DailyTasksDialog>(*this)](AchievementUI& task) {
    if (self) self->OnClaimDailyTask(task);
  };
  int completed = 0;
  std::vector<Engine::Node*> doneSlots;
  for (std::size_t slot = 0; slot < dailyUis.size(); ++slot) {
    AchievementUIDaily* view = dailyUis[slot].Get();
    if (view == nullptr) continue;
    // The layout may have more slots than there are tasks; the spare ones are hidden, and shown
    // again by a later Render if they are needed.
    if (slot >= progress.Tasks.size()) {
      view->GetNode().SetActive(false);
      continue;
    }
    view->GetNode().SetActive(true);
    auto cell = std::make_shared<AchievementUICellData>();
    cell->EntityTemplate = progress.Tasks[slot];
    cell->OnClaim = claim;
    // No action handler: a task's button shows where progress is made but leads nowhere from here.
    view->SetAchievement(std::move(cell));
    const game::EntityTemplate& task = *progress.Tasks[slot];
    // A task counts as done only once its reward has been collected. With 4 tasks, 2 collected and
    // 1 reached but unclaimed, the text shows 2 of 4 and the group reward stays locked.
    if (manager != nullptr && manager->IsAchievementComplete(task) && !manager->IsAchievementTierClaimable(task)) {
      doneSlots.push_back(&view->GetNode());
      ++completed;
    }
  }
  // Nodes are moved after the loop and in slot order, so done tasks go to the bottom while keeping
  // their order among themselves.
  for (Engine::Node* done : doneSlots) done->SetAsLastSibling();

  const int total = progress.Total();
  const bool allDone = progress.State != nullptr && total > 0 && completed == total;
  SafeSetExtensions::SafeSetState(taskClaimState,
                                  allDone && !progress.State->group_reward_claimed() ? "claim" : "not_claim");
  // With nothing done neither header shows. From 1 to total - 1 the first one shows, and at the
  // full count the second replaces it.
  SafeSetExtensions::SafeSetActive(completedHeader, completed > 0 && completed < total);
  SafeSetExtensions::SafeSetActive(allCompletedHeader, total > 0 && completed == total);
  _taskCompletedCount = completed;
  _taskCount = total;
  SafeSetExtensions::SafeSetText(taskProgressText, DailyTasksProgress::CountsText(_taskCompletedCount, _taskCount));
  SafeSetExtensions::SafeSetFill(taskProgressBar, Ratio(_taskCompletedCount, _taskCount));

  const std::optional<Common::DateTime> countdown = DailyTasksProgress::Countdown();
  _timerSet = countdown.has_value();
  if (countdown) _timer = *countdown;
  // The lowest float makes the elapsed time huge, so the UpdateTimer call below passes its rate
  // limit and the timer is correct at once.
  _lastTick = std::numeric_limits<float>::lowest();
  if (Engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
  UpdateTimer();
}

void DailyTasksDialog::OnUpdate() { UpdateTimer(); }

void DailyTasksDialog::UpdateTimer() {
  const float now = Engine::Clock::Main().RealtimeSinceStartup();
  // Runs each frame but does its work at most twice a second: after a tick at 10.0, a call at 10.3
  // returns here and one at 10.5 goes through.
  if (now - _lastTick < TickRateSeconds) return;
  _lastTick = now;
  if (!_timerSet) {
    SafeSetExtensions::SafeSetActive(timerContainer, false);
    return;
  }
  const Common::DateTime gameNow = GameTime::Now();
  const bool running = _timer > gameNow;
  SafeSetExtensions::SafeSetActive(timerContainer, running);
  if (running) SafeSetExtensions::SafeSetText(timerText, Common::StringUtils::FormatTime(_timer - gameNow, 2));
}

void DailyTasksDialog::OnClaimDailyTask(AchievementUI& task) {
  if (_isBusy) return;
  // Raised before the coroutine is created, so a second tap is refused from this point on. Render
  // lowers it again as well.
  _isBusy = true;
  Common::TaskExtensions::WrapErrors(ClaimDailyTaskAsync(Engine::Ref<AchievementUI>(task)));
}

Engine::Task<void> DailyTasksDialog::ClaimDailyTaskAsync(Engine::Ref<AchievementUI> task) {
  const Engine::Ref<DailyTasksDialog> self(*this);
  if (task) co_await task->BeginClaim(dooberXpTo.Get());
  if (!self) co_return;
  // The bar moves before Render, which would otherwise set it straight to its new value and move
  // the claimed task down with no animation.
  co_await AnimateProgressBar();
  if (!self) co_return;
  _isBusy = false;
  Render();
}

Engine::Task<void> DailyTasksDialog::AnimateProgressBar() {
  const Engine::Ref<DailyTasksDialog> self(*this);
  // Raises the count by one locally to give the bar its target, for example from 2 of 4 to 3 of 4,
  // or 0.75. The next Render replaces it with the count read from state.
  ++_taskCompletedCount;
  if (Engine::Image* bar = taskProgressBar.Get())
    Engine::PropertyTweens::Fill(*bar, Ratio(_taskCompletedCount, _taskCount), kProgressSeconds)
        .SetEase(Engine::Ease::InOutSine);
  co_await Engine::Delay(kAfterProgressMs);
  if (!self) co_return;
  SafeSetExtensions::SafeSetText(taskProgressText, DailyTasksProgress::CountsText(_taskCompletedCount, _taskCount));
}

void DailyTasksDialog::OnClaimGroupClicked() {
  if (_isBusy) return;
  _isBusy = true;
  Common::TaskExtensions::WrapErrors(ClaimGroupReward());
}

Engine::Task<void> DailyTasksDialog::ClaimGroupReward() {
  const Engine::Ref<DailyTasksDialog> self(*this);
  const game::PlayerCommandResult result =
      co_await game::Enqueue(ClaimAchievementGroupRewardCommand::Create(KnownETs::DailyTaskAchievementGroup));
  if (!self) co_return;
  if (result.successful() && result.has_generic_grants_command_result()) {
    // The grants are copied out of the result into a vector that can be moved into the chest
    // dialog.
    std::vector<game::Grant> grants(result.generic_grants_command_result().grants().begin(),
                                    result.generic_grants_command_result().grants().end());
    co_await ChestOverlayDialog::Display("gold", std::move(grants), false);
    if (!self) co_return;
  } else {
    Log().Info("The group reward paid nothing: " + result.error_message());
  }
  _isBusy = false;
  // If the countdown ran out while the reward was being paid or shown, the groups are refreshed
  // first, so that Render reads the state after that refresh.
  if (_timerSet && _timer <= GameTime::Now()) {
    if (AchievementsManager* manager = AchievementsManager::Installed()) co_await manager->RefreshGroups();
    if (!self) co_return;
  }
  Render();
}

}  // namespace Vevidu::Game
