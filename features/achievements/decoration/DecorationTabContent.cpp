/*
 * Runs the lobby's decoration tab, from showing the current world to playing what follows a
 * completed task. Init loads the world and subscribes to the task manager, whose signal starts
 * PlayTaskCompleted as a coroutine that reports the completion, refreshes the views and, when the
 * group is finished, moves on to the next world. The steps share worldEtid_: LoadCurrentWorld sets
 * it and GroupId derives the list's group from it, so the world has to be loaded before the list
 * is set up.
 */
#include "features/achievements/decoration/DecorationTabContent.h"

#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "content/ET.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "features/achievements/decoration/DecorateTutorialDialog.h"
#include "features/achievements/decoration/DecorationCompletedDialog.h"
#include "features/achievements/decoration/DecorationGalleryDialog.h"
#include "features/achievements/decoration/DecorationWorldCompletedCommand.h"
#include "features/achievements/decoration/TaskListView.h"
#include "features/achievements/decoration/TaskManager.h"
#include "features/achievements/decoration/TaskWorldView.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IStats.h"
#include "schema/game/player/GlobalTuningComponent.h"

namespace Vevidu::Game {
namespace {

constexpr float FadeSeconds = 0.5f;

// Drops the event when there is no stats service, so callers need no check of their own.
void Count(StatsAction action, const StatsProperties& properties = {}) {
  if (IStats* stats = ServiceLocator::Stats()) stats->Count(action, properties);
}

}  // namespace

void DecorationTabContent::Init(TabButton& button) {
  BaseHomeTabContent::Init(button);
  LoadCurrentWorld();
  if (TaskManager* tasks = TaskManager::Installed()) {
    taskCompleted_.subscription = tasks->onTaskCompleted.Subscribe(
        [self = Engine::Ref<DecorationTabContent>(*this)](std::int32_t task, const std::vector<std::int32_t>& added) {
          if (self) self->OnTaskCompleted(task, added);
        });
  }
}

void DecorationTabContent::OnDestroy() { taskCompleted_.subscription = {}; }

// Leaves worldEtid_ as it was when there is no player or the lookup gives no index; until a first
// successful load it is 0. The view's setup is started here but not awaited.
void DecorationTabContent::LoadCurrentWorld() {
  Player* player = GameState::Player();
  if (player == nullptr) return;
  const auto& tuning = player->Tuning();
  const auto index = game::GetCurrentDecorationWorldIndex(tuning, player->Record().completed_decoration_worlds_size());
  if (!index.has_value()) return;
  worldEtid_ = tuning.decoration_world_sequence(*index).task_world_etid();
  if (worldView) Common::TaskExtensions::WrapErrors(worldView->Setup(worldEtid_));
}

// Looks the world up on every call, so the result follows worldEtid_; it is empty without a player
// or a matching template.
std::string DecorationTabContent::GroupId() const {
  Player* player = GameState::Player();
  const game::EntityTemplate* world = player != nullptr ? player->GetEntityTemplateById(worldEtid_) : nullptr;
  return world != nullptr ? world->components().task_world().task_group_id() : "";
}

void DecorationTabContent::Display() {
  BaseHomeTabContent::Display();
  Player* player = GameState::Player();
  // An unset flag reads as 0, so the tutorial opens by itself until the flag is stored as 1.
  if (player != nullptr && player->GetFlag(TutorialFlag, 0) <= 0) {
    DecorateTutorialDialog::Display();
    Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(TutorialFlag, 1)));
    Count(StatsAction::build_trigger_explanations, {{StatsProp::type, std::string("FTUE")}});
  }
  if (taskListView) taskListView->Setup(GroupId());
  Count(StatsAction::build_view_ui);
}

void DecorationTabContent::OnGalleryClicked() {
  Common::TaskExtensions::WrapErrors(DecorationGalleryDialog::Display());
}

void DecorationTabContent::OnTutorialClicked() {
  DecorateTutorialDialog::Display();
  Count(StatsAction::build_trigger_explanations, {{StatsProp::type, std::string("tap")}});
}

void DecorationTabContent::OnTaskCompleted(std::int32_t completedTaskEtid,
                                           const std::vector<std::int32_t>& newTaskEtids) {
  lastCompletion_ = PlayTaskCompleted(completedTaskEtid, newTaskEtids);
  Common::TaskExtensions::WrapErrors(lastCompletion_);
}

// Without an overlay this finishes at once, so a world change still goes through, only unfaded.
// The node stays active after a fade to 0.
Engine::Task<void> DecorationTabContent::Fade(float alpha) {
  if (!transitionOverlay) co_return;
  transitionOverlay->GetNode().SetActive(true);
  co_await Engine::PropertyTweens::Fade(*transitionOverlay, alpha, FadeSeconds).Completion();
}

// The new tasks are taken by value because the coroutine suspends before it reads them, when the
// signal's own vector may be gone.
Engine::Task<void> DecorationTabContent::PlayTaskCompleted(std::int32_t completedTaskEtid,
                                                           std::vector<std::int32_t> newTaskEtids) {
  if (taskListView) taskListView->DisableCompletingTasks = true;
  TaskManager* tasks = TaskManager::Installed();
  Player* player = GameState::Player();
  if (tasks == nullptr || player == nullptr) co_return;
  if (const game::EntityTemplate* et = tasks->GetTask(completedTaskEtid)) {
    const auto& task = et->components().task();
    StatsProperties properties;
    properties[StatsProp::item_id] = ET::GetName(completedTaskEtid);
    // Tells tasks with prerequisites from those without: three required tasks give "2" just as one
    // does, and none gives "1".
    properties[StatsProp::level_upgrade] = std::string(task.required_completed_tasks_size() > 0 ? "2" : "1");
    // A task without items has no cost to report.
    if (task.required_items_size() > 0) properties[StatsProp::cost] = task.required_items(0).amount();
    Count(StatsAction::build_buy_item, properties);
  }
  co_await game::Enqueue(SetFlagCommand::Create(BadgeFlag, 0));
  if (taskListView) taskListView->Setup(GroupId());
  if (worldView) co_await worldView->HandleTaskCompleted(completedTaskEtid, newTaskEtids);
  // The manager may have changed during the awaits above, so it is fetched again instead of
  // reusing the earlier pointer.
  tasks = TaskManager::Installed();
  if (tasks == nullptr) co_return;
  if (tasks->GetActiveTasksInGroup(GroupId()).empty()) {
    const game::PlayerCommandResult result =
        co_await game::Enqueue(DecorationWorldCompletedCommand::Create(worldEtid_));
    // A failed command has panicked the game: no rewards to show.
    if (!result.successful()) co_return;
    const auto& granted = result.generic_grants_command_result().grants();
    co_await DecorationCompletedDialog::Display({granted.begin(), granted.end()});
    player = GameState::Player();
    if (player == nullptr) co_return;
    // Read after the command, so it is compared with the sequence as it now stands: with five
    // worlds, a count of 2 reports "2" and moves on, while 5 skips the block.
    const int completed = player->Record().completed_decoration_worlds_size();
    if (completed < player->Tuning().decoration_world_sequence_size()) {
      Count(StatsAction::build_scenario_complete, {{StatsProp::scenario, std::to_string(completed)}});
      // The swap sits between the two fades so that the overlay covers it. The list comes after
      // LoadCurrentWorld, since GroupId needs the new worldEtid_.
      co_await Fade(1);
      LoadCurrentWorld();
      if (taskListView) taskListView->Setup(GroupId());
      co_await Fade(0);
    }
  }
  if (taskListView) taskListView->DisableCompletingTasks = false;
}

}  // namespace Vevidu::Game
