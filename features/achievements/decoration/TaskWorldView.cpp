/*
 * Shows one decoration world at a time and keeps its contents in step with the player's tasks.
 * Setup and SetupPreview both unload the old world, load the new asset, add the objects that
 * completed tasks reveal and then show it; Setup also places the markers of the active tasks.
 * HandleTaskCompleted later applies the change a single completion makes. Many steps wait for
 * transitions during which the world can go away, so the controller is looked up or tested again
 * after a wait.
 */
#include "features/achievements/decoration/TaskWorldView.h"

#include <algorithm>
#include <set>
#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/EngineAssetManager.h"
#include "common/view/UIUtils.h"
#include "content/ET.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "features/achievements/decoration/TaskManager.h"
#include "features/achievements/decoration/TaskWorldController.h"
#include "player/Player.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.TaskWorldView"); }

Common::IAssetManager& Assets() {
  static Common::EngineAssetManager fallback;
  Common::IAssetManager* installed = ServiceLocator::Assets();
  return installed != nullptr ? *installed : fallback;
}

const game::TaskComponent* TaskOf(std::int32_t taskEtid) {
  const TaskManager* tasks = TaskManager::Installed();
  const game::EntityTemplate* et = tasks != nullptr ? tasks->GetTask(taskEtid) : nullptr;
  return et != nullptr ? &et->components().task() : nullptr;
}

}  // namespace

TaskWorldController* TaskWorldView::Controller() const { return worldController ? worldController.Get() : nullptr; }

Engine::Node* TaskWorldView::WorldTransform() const { return Controller() ? &Controller()->GetNode() : nullptr; }

bool TaskWorldView::WorldInteractable() const { return Controller() != nullptr && Controller()->Interactable; }

void TaskWorldView::SetWorldInteractable(bool interactable) {
  if (auto* controller = Controller()) controller->Interactable = interactable;
}

// Returns false, with the reason logged, when the id is no world, there is no container or the
// asset has no controller. The callers then stop before they add anything.
bool TaskWorldView::LoadWorld(std::int32_t worldEtid) {
  Player* player = GameState::Player();
  const game::EntityTemplate* et = player != nullptr ? player->GetEntityTemplateById(worldEtid) : nullptr;
  if (et == nullptr || !et->components().has_task_world() || !worldContainer) {
    Log().Error("No decoration world " + std::to_string(worldEtid));
    return false;
  }
  worldComponent_ = et->components().task_world();
  Engine::Node* node = Assets().CreateAsset(worldComponent_->prefab(), "", true);
  auto* controller = node != nullptr ? node->GetComponent<TaskWorldController>() : nullptr;
  if (controller == nullptr) {
    Log().Error("The world asset " + worldComponent_->prefab() + " has no controller");
    // Without a controller nothing would track this node, so it is destroyed here.
    if (node != nullptr) Engine::Object::Destroy(node);
    return false;
  }
  Common::UIUtils::SetParent(*node, *worldContainer, true);
  worldController = *controller;
  // Creates the placeholders, so it has to come before any object is added: an object without a
  // placeholder is left out.
  controller->Init(*worldComponent_);
  return true;
}

Engine::Task<void> TaskWorldView::Setup(std::int32_t worldEtid) {
  co_await UnloadActiveWorld();
  Player* player = GameState::Player();
  const game::EntityTemplate* et = player != nullptr ? player->GetEntityTemplateById(worldEtid) : nullptr;
  if (et != nullptr && et->components().has_task_world()) {
    // Markers are found through this lookup, so it is built before the first task is placed.
    lookup_ = game::BuildTaskWorldLookup(et->components().task_world());
  }
  if (!LoadWorld(worldEtid)) co_return;
  // Not awaited: the markers need no fade here, and errors go to WrapErrors instead of ending the
  // setup.
  if (const TaskManager* tasks = TaskManager::Installed()) {
    Common::TaskExtensions::WrapErrors(
        PlaceTasksInWorld(tasks->GetActiveTasksInGroup(worldComponent_->task_group_id()), false));
  }
  tasksLoaded_ = true;
  LoadCompletedTaskObjects(nullptr);
  co_await ShowActiveWorld();
}

Engine::Task<void> TaskWorldView::SetupPreview(std::int32_t worldEtid, bool previewCompleted) {
  co_await UnloadActiveWorld();
  if (!LoadWorld(worldEtid)) co_return;
  std::vector<std::int32_t> finished;
  const TaskManager* tasks = TaskManager::Installed();
  if (previewCompleted && tasks != nullptr) {
    std::vector<std::int32_t> remaining = tasks->GetAllTasksInGroup(worldComponent_->task_group_id());
    // Collects the last task of each chain in the group. With 1 -> 2 -> 3 and a separate 4, the
    // first round takes the chain of 1, keeps 3 and leaves 4; the second keeps 4. `first` is a
    // copy because the erase changes the list, and it is erased by name as well, so each round
    // shortens the list and the loop ends.
    while (!remaining.empty()) {
      const std::int32_t first = remaining.front();
      const std::vector<std::int32_t> chain = tasks->GetTaskChain(first);
      std::erase_if(remaining, [&](std::int32_t id) {
        return id == first || std::find(chain.begin(), chain.end(), id) != chain.end();
      });
      finished.push_back(chain.back());
    }
  }
  LoadCompletedTaskObjects(previewCompleted ? &finished : nullptr);
  // Comes after the loading, since the greying reaches only objects that are already registered.
  if (auto* controller = Controller()) controller->SetGrayscaleEnabled(previewCompleted);
  co_await ShowActiveWorld();
}

// A null list means the completed tasks of the player record; an empty list means that none are
// completed. With neither a list nor a record the set stays empty.
void TaskWorldView::LoadCompletedTaskObjects(const std::vector<std::int32_t>* completedTasks) {
  TaskWorldController* controller = Controller();
  if (controller == nullptr || !worldComponent_.has_value()) return;
  std::set<std::int32_t> completed;
  if (completedTasks != nullptr) {
    completed.insert(completedTasks->begin(), completedTasks->end());
  } else if (const game::Player* record = GameState::PlayerRecord()) {
    completed.insert(record->completed_tasks().begin(), record->completed_tasks().end());
  }
  const std::vector<std::int32_t> shown = game::GetShownTaskWorldObjects(*worldComponent_, completed);
  const auto& objects = worldComponent_->task_object_params();
  // The order of this loop does not decide what is drawn on top; the placeholders do.
  for (int i = objects.size() - 1; i >= 0; --i) {
    if (std::find(shown.begin(), shown.end(), objects.Get(i).id()) == shown.end()) continue;
    Common::TaskExtensions::WrapErrors(controller->AddItemToWorld(objects.Get(i), false, 0));
  }
}

Engine::Task<void> TaskWorldView::UnloadActiveWorld() {
  if (Controller() == nullptr) co_return;
  co_await HideActiveWorld();
  // Asked for again, because the controller may have gone while the hide was awaited. Clearing the
  // reference afterwards makes Controller() null until the next load.
  if (auto* controller = Controller()) Engine::Object::Destroy(&controller->GetNode());
  worldController = {};
}

Engine::Task<void> TaskWorldView::HideActiveWorld() {
  if (isHidden_ || Controller() == nullptr) co_return;
  co_await Controller()->Hide();
  isHidden_ = true;
}

Engine::Task<void> TaskWorldView::ShowActiveWorld() {
  if (!isHidden_ || Controller() == nullptr) co_return;
  co_await Controller()->Show();
  // What can be completed depends on the wallet and the level, so the indicators are brought up to
  // date each time the world is shown.
  if (auto* controller = Controller()) controller->UpdateWorldTasks();
  isHidden_ = false;
}

Engine::Task<void> TaskWorldView::PlaceTaskInWorld(std::int32_t taskEtid, bool animateIn) {
  const game::TaskWorldMarkerObjectParams* marker = lookup_.FindMarker(taskEtid);
  // A task without a marker in this world is logged and skipped; the other placements go on.
  if (marker == nullptr) {
    Log().Error("There is not WorldTask for the task " + ET::GetName(taskEtid));
    co_return;
  }
  if (auto* controller = Controller()) co_await controller->AddTaskToWorld(*marker, animateIn, 0);
}

// Waits for all placements together, so the markers fade in side by side. A task that already has
// its marker is left as it is.
Engine::Task<void> TaskWorldView::PlaceTasksInWorld(const std::vector<std::int32_t>& taskEtids, bool animateIn) {
  std::vector<Engine::Task<void>> placements;
  for (const std::int32_t id : taskEtids) placements.push_back(PlaceTaskInWorld(id, animateIn));
  co_await Engine::WhenAll(std::move(placements));
}

void TaskWorldView::UpdateWorldTasks() {
  const TaskManager* tasks = TaskManager::Installed();
  // Places the markers of the active tasks once, if that has not been done and a manager is
  // installed; later calls just refresh the indicators.
  if (!tasksLoaded_ && worldComponent_.has_value() && tasks != nullptr) {
    Common::TaskExtensions::WrapErrors(
        PlaceTasksInWorld(tasks->GetActiveTasksInGroup(worldComponent_->task_group_id()), false));
    tasksLoaded_ = true;
  }
  if (auto* controller = Controller()) controller->UpdateWorldTasks();
}

// The new tasks come by value, because they are used after several waits, when the list the caller
// passed may be gone.
Engine::Task<void> TaskWorldView::HandleTaskCompleted(std::int32_t completedTaskEtid,
                                                      std::vector<std::int32_t> newTaskEtids) {
  const game::TaskComponent* task = TaskOf(completedTaskEtid);
  if (task == nullptr || !worldComponent_.has_value() || !game::IsTaskOfWorld(*worldComponent_, task->group_id())) {
    co_return;
  }
  TaskWorldController* controller = Controller();
  if (controller == nullptr) co_return;
  // Stays tied to this world and becomes empty if it is destroyed during a wait, which the raw
  // pointer would not show.
  Engine::Ref<TaskWorldController> hold = *controller;
  co_await controller->RemoveTaskFromWorld(completedTaskEtid, true, 0);
  const game::TaskWorldCompletion change =
      game::GetTaskCompletionChange(lookup_, completedTaskEtid, ET::GetName(completedTaskEtid));
  if (change.found && hold) {
    std::vector<Engine::Task<void>> removals;
    for (const auto& hidden : change.hidden) {
      removals.push_back(hold->RemoveItemFromWorld(hidden.objectId, true, hidden.delaySeconds));
    }
    // All the old objects have to be gone before the new ones come in, so a replacement does not
    // overlap what it replaces. Within each step the objects run together, each with its own
    // delay.
    co_await Engine::WhenAll(std::move(removals));
    std::vector<Engine::Task<void>> additions;
    for (const auto& shown : change.shown) {
      if (!hold) break;
      additions.push_back(hold->AddItemToWorld(*lookup_.FindObject(shown.objectId), true, shown.delaySeconds));
    }
    co_await Engine::WhenAll(std::move(additions));
  }
  // The completion may have spent what another task needs, so the remaining markers are refreshed.
  // The new ones placed next set their own indicator.
  if (hold) hold->UpdateWorldTasks();
  co_await PlaceTasksInWorld(newTaskEtids, true);
}

}  // namespace Vevidu::Game
