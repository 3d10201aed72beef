/*
 * Tracks which decoration tasks are done, which are open and how they depend on each other. Init
 * builds the lookup, the reverse dependency map and the active list from the player's templates
 * and record, so it must run before anything else is asked. CompleteTask sends the command and, on
 * success, updates the same lists and raises onTaskCompleted. The chain and item queries only read
 * this state. It keeps pointers to the templates without owning them, so these must stay alive as
 * long as the manager uses them.
 */
#include "features/achievements/decoration/TaskManager.h"

#include <algorithm>
#include <functional>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "content/ET.h"
#include "engine/core/Logger.h"
#include "features/achievements/decoration/CompleteTaskCommand.h"
#include "features/achievements/decoration/TaskCost.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/minigames/TaskComponent.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.TaskManager"); }

const game::TaskComponent& TaskOf(const game::EntityTemplate& et) { return et.components().task(); }

bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Returned by reference so that Init and the destructor can change the pointer. It does not own
// the manager.
TaskManager*& InstalledManager() {
  static TaskManager* installed = nullptr;
  return installed;
}

}  // namespace

TaskManager::~TaskManager() {
  // Only the installed manager clears the pointer, so destroying an older one leaves its successor
  // in place.
  if (InstalledManager() == this) InstalledManager() = nullptr;
}

TaskManager* TaskManager::Installed() { return InstalledManager(); }

void TaskManager::Init() {
  Player& player = GameState::RequirePlayer("TaskManager");
  InstalledManager() = this;
  allTasks_.clear();
  completedTasks_ = {player.Record().completed_tasks().begin(), player.Record().completed_tasks().end()};
  activeTasks_.clear();
  requiredForTasks_.clear();
  taskLookup_.clear();
  for (const game::EntityTemplate* et : player.GetEntityTemplatesByTag(game::Task, false)) {
    // A task template without its component is a content error: it is left out.
    if (!et->components().has_task()) {
      Log().Error("Task template without a task component: " + std::to_string(et->entity_template_id()));
      continue;
    }
    allTasks_.push_back(et);
  }
  // Turns each task's requirements round: if 2 and 3 both require 1, requiredForTasks_[1] is {2,
  // 3}. Completing a task and walking a chain forwards both read this map.
  for (const game::EntityTemplate* et : allTasks_) {
    const std::int32_t id = et->entity_template_id();
    taskLookup_[id] = et;
    for (const std::int32_t required : TaskOf(*et).required_completed_tasks())
      requiredForTasks_[required].push_back(id);
  }
  // Needs a pass of its own: IsTaskActive finds templates through taskLookup_, and a task not yet
  // entered there would count as inactive.
  for (const game::EntityTemplate* et : allTasks_) {
    if (IsTaskActive(et->entity_template_id())) activeTasks_.push_back(et->entity_template_id());
  }
}

const game::EntityTemplate* TaskManager::GetTask(std::int32_t taskEtid) const {
  const auto found = taskLookup_.find(taskEtid);
  return found != taskLookup_.end() ? found->second : nullptr;
}

bool TaskManager::IsTaskActive(std::int32_t taskEtid) const {
  const game::EntityTemplate* et = GetTask(taskEtid);
  if (et == nullptr || IsTaskComplete(taskEtid)) return false;
  const auto& required = TaskOf(*et).required_completed_tasks();
  // Every requirement must be done, so a task needing 1 and 2 stays closed with only 1 complete. A
  // task with no requirements is open from the start.
  return std::all_of(required.begin(), required.end(), [this](std::int32_t id) { return IsTaskComplete(id); });
}

bool TaskManager::CanTaskBeCompleted(std::int32_t taskEtid) const {
  Player* player = GameState::Player();
  const game::EntityTemplate* et = GetTask(taskEtid);
  // Reads the kept active list, not IsTaskActive, so a task counts as open once Init or
  // CompleteTask has listed it.
  if (player == nullptr || et == nullptr || !Contains(activeTasks_, taskEtid)) return false;
  return !CompleteTaskCommand::WhyCompletionIsRefused(*player, TaskOf(*et), GameTime::Now()).has_value();
}

std::string TaskManager::NameOf(std::int32_t taskEtid) const {
  return std::to_string(taskEtid) + " - " + ET::GetName(taskEtid);
}

Engine::Task<void> TaskManager::CompleteTask(std::int32_t taskEtid, bool force) {
  // One completion at a time: a tap while one waits in the queue would send a repeat, or a task that the first
  // one's charge leaves unaffordable.
  if (completing_) {
    Log().Warn("CompleteTask: another task is being completed, taskEtid: " + NameOf(taskEtid));
    co_return;
  }
  // Force skips these checks but not the one-at-a-time rule above, and it is passed on in the
  // command.
  if (!force) {
    if (IsTaskComplete(taskEtid)) {
      Log().Error("CompleteTask: Task is already completed, taskEtid: " + NameOf(taskEtid));
      co_return;
    }
    if (!IsTaskActive(taskEtid)) {
      Log().Error("CompleteTask: Task is not active, taskEtid: " + NameOf(taskEtid));
      co_return;
    }
    if (!CanTaskBeCompleted(taskEtid)) {
      Log().Error("CompleteTask: Task does not have the required items/level to complete, taskEtid: " +
                  NameOf(taskEtid));
      co_return;
    }
  }
  // Set only after the checks, so their early exits have nothing to reset.
  completing_ = true;
  game::PlayerCommandResult result;
  try {
    result = co_await game::Enqueue(CompleteTaskCommand::Create(taskEtid, force));
  } catch (...) {
    // Without this reset a failed command would leave the flag set and block every later
    // completion.
    completing_ = false;
    throw;
  }
  completing_ = false;
  // A refused command leaves the lists as they were, and the flag is already down, so the task can
  // be tried again.
  if (!result.successful()) co_return;
  // Must come before the dependents are tested, since each of them requires this task. If 1
  // completes, 2 needs only 1, and 3 needs 1 and an unfinished 4, then just 2 is opened and
  // reported.
  completedTasks_.insert(taskEtid);
  std::vector<std::int32_t> newTaskEtids;
  const auto dependents = requiredForTasks_.find(taskEtid);
  if (dependents != requiredForTasks_.end()) {
    for (const std::int32_t dependent : dependents->second) {
      // A dependent that lists the same requirement twice is in the map twice; the second check
      // keeps it from being added again.
      if (!IsTaskActive(dependent) || Contains(activeTasks_, dependent)) continue;
      activeTasks_.push_back(dependent);
      newTaskEtids.push_back(dependent);
    }
  }
  std::erase(activeTasks_, taskEtid);
  // Raised last, so listeners see the updated lists and may start the next completion themselves.
  onTaskCompleted.Raise(taskEtid, newTaskEtids);
}

std::vector<std::int32_t> TaskManager::GetAllTasksInGroup(const std::string& groupId) const {
  std::vector<std::int32_t> ids;
  for (const game::EntityTemplate* et : allTasks_) {
    if (TaskOf(*et).group_id() == groupId) ids.push_back(et->entity_template_id());
  }
  return ids;
}

std::vector<std::int32_t> TaskManager::GetActiveTasksInGroup(const std::string& groupId) const {
  std::vector<std::int32_t> ids;
  // Follows the active list: tasks open at Init come first, then later ones in the order they
  // opened.
  for (const std::int32_t id : activeTasks_) {
    const game::EntityTemplate* et = GetTask(id);
    if (et != nullptr && TaskOf(*et).group_id() == groupId) ids.push_back(id);
  }
  return ids;
}

std::vector<std::int32_t> TaskManager::GetTaskChain(std::int32_t taskEtid) const {
  // Walks back along the first requirement to a root, then forwards along the first dependent.
  // Branches are not followed: if 2 and 3 both require 1 and 2 is listed first, the chain for 3 is
  // {1, 2}, so the result need not contain the task asked for.
  std::int32_t current = taskEtid;
  // Bounded by the number of tasks, so a cycle in the content cannot hang the walk.
  for (std::size_t steps = 0; steps <= allTasks_.size(); ++steps) {
    const game::EntityTemplate* et = GetTask(current);
    if (et == nullptr || TaskOf(*et).required_completed_tasks_size() == 0) break;
    current = TaskOf(*et).required_completed_tasks(0);
  }
  std::vector<std::int32_t> chain{current};
  for (std::size_t steps = 0; steps <= allTasks_.size(); ++steps) {
    const auto next = requiredForTasks_.find(current);
    if (next == requiredForTasks_.end() || next->second.empty()) break;
    current = next->second.front();
    chain.push_back(current);
  }
  return chain;
}

// Counts the steps on the longest path back, following every requirement, unlike GetTaskChain. If
// 3 requires 1 and 2, and 2 requires 1, the result for 3 is 2. The depth limit ends the recursion
// when the content has a cycle.
std::int32_t TaskManager::CountPrevChainDepth(std::int32_t taskEtid) const {
  const std::function<std::int32_t(std::int32_t, std::int32_t)> count = [&](std::int32_t id, std::int32_t depth) {
    std::int32_t deepest = depth;
    const game::EntityTemplate* et = GetTask(id);
    if (et == nullptr || depth > static_cast<std::int32_t>(allTasks_.size())) return deepest;
    for (const std::int32_t prev : TaskOf(*et).required_completed_tasks()) {
      deepest = std::max(deepest, count(prev, depth + 1));
    }
    return deepest;
  };
  return count(taskEtid, 0);
}

// The same longest-path count in the other direction, through the tasks that depend on this one; 0
// means nothing follows it.
std::int32_t TaskManager::CountNextChainDepth(std::int32_t taskEtid) const {
  const std::function<std::int32_t(std::int32_t, std::int32_t)> count = [&](std::int32_t id, std::int32_t depth) {
    std::int32_t deepest = depth;
    const auto next = requiredForTasks_.find(id);
    if (next == requiredForTasks_.end() || depth > static_cast<std::int32_t>(allTasks_.size())) return deepest;
    for (const std::int32_t dependent : next->second) deepest = std::max(deepest, count(dependent, depth + 1));
    return deepest;
  };
  return count(taskEtid, 0);
}

void TaskManager::GetTaskChainInformation(std::int32_t taskEtid, std::int32_t& chainDepth,
                                          std::int32_t& depthInChain) const {
  const std::int32_t prev = CountPrevChainDepth(taskEtid);
  chainDepth = prev + CountNextChainDepth(taskEtid) + 1;
  // The position counts from 1: with one task before and one after, chainDepth is 3 and
  // depthInChain is 2.
  depthInChain = prev + 1;
}

bool TaskManager::IsItemNeededForTask(std::int32_t itemEtid) const {
  return std::any_of(activeTasks_.begin(), activeTasks_.end(), [&](std::int32_t id) {
    // Needs no null check, because ids enter the active list only after their template was found.
    // Any listed item counts here, resource or not.
    const auto& items = TaskOf(*GetTask(id)).required_items();
    return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.item_etid() == itemEtid; });
  });
}

bool TaskManager::ItemCompletesTask(std::int32_t itemEtid) const {
  return std::any_of(activeTasks_.begin(), activeTasks_.end(), [&](std::int32_t id) {
    const auto& items = TaskOf(*GetTask(id)).required_items();
    const bool lists =
        std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.item_etid() == itemEtid; });
    // The item must be listed and the whole task must be completable now, so an item that still
    // leaves another requirement unmet gives false.
    return lists && CanTaskBeCompleted(id);
  });
}

}  // namespace Vevidu::Game
