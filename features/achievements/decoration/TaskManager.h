#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FlowScope.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

// The index of the decoration tasks with the player's completed and active
// ones. A task is active when it is not completed and all its prerequisites
// are. It reads the player record once, at Init, and then follows only the
// completions it makes itself. Main thread only.
class TaskManager {
 public:
  // The completed task and the tasks that became active through it.
  using OnTaskCompleted = Engine::Signal<std::int32_t, const std::vector<std::int32_t>&>;

  TaskManager() = default;
  ~TaskManager();
  TaskManager(const TaskManager&) = delete;
  TaskManager& operator=(const TaskManager&) = delete;

  // The manager the decoration screens ask; null while none is installed. Init installs it.
  static TaskManager* Installed();

  void Init();

  // Active, affordable (the scaled cost of every resource item) and within the player's level.
  bool CanTaskBeCompleted(std::int32_t taskEtid) const;
  // Unless forced, a task that is completed, not active or not affordable is
  // logged and left alone, and so is any task while another one's completion
  // waits; the returned task completes normally either way.
  Engine::Task<void> CompleteTask(std::int32_t taskEtid, bool force);
  bool IsTaskComplete(std::int32_t taskEtid) const { return completedTasks_.count(taskEtid) != 0; }

  std::vector<std::int32_t> GetAllTasksInGroup(const std::string& groupId) const;
  std::vector<std::int32_t> GetActiveTasksInGroup(const std::string& groupId) const;
  // The chain through the task, first to last, along first prerequisites and first dependents.
  std::vector<std::int32_t> GetTaskChain(std::int32_t taskEtid) const;
  // The longest prerequisite path before the task and dependent path after it.
  void GetTaskChainInformation(std::int32_t taskEtid, std::int32_t& chainDepth, std::int32_t& depthInChain) const;
  std::int32_t CountPrevChainDepth(std::int32_t taskEtid) const;
  std::int32_t CountNextChainDepth(std::int32_t taskEtid) const;
  bool IsItemNeededForTask(std::int32_t itemEtid) const;
  bool ItemCompletesTask(std::int32_t itemEtid) const;

  // The task's template; null for an id the content does not have as a task.
  const game::EntityTemplate* GetTask(std::int32_t taskEtid) const;
  const std::vector<std::int32_t>& ActiveTasks() const { return activeTasks_; }

  OnTaskCompleted onTaskCompleted;

 private:
  bool IsTaskActive(std::int32_t taskEtid) const;
  std::string NameOf(std::int32_t taskEtid) const;

  std::vector<const game::EntityTemplate*> allTasks_;
  std::set<std::int32_t> completedTasks_;
  std::vector<std::int32_t> activeTasks_;
  std::map<std::int32_t, std::vector<std::int32_t>> requiredForTasks_;
  std::map<std::int32_t, const game::EntityTemplate*> taskLookup_;
  bool completing_ = false;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
