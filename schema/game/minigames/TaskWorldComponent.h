#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/minigames/tuning_tasks.pb.h"

namespace game {

// A world's records by key: markers by `task_etid`, objects by `id`. A task
// named by two markers logs an error and keeps its first one.
struct TaskWorldLookup {
  std::map<std::int32_t, const TaskWorldMarkerObjectParams*> markers;
  std::map<std::int32_t, const TaskWorldObjectParams*> objects;

  const TaskWorldMarkerObjectParams* FindMarker(std::int32_t taskEtid) const;
  const TaskWorldObjectParams* FindObject(std::int32_t objectId) const;
};
TaskWorldLookup BuildTaskWorldLookup(const TaskWorldComponent& world);

// A task belongs to the world when its group is the world's.
bool IsTaskOfWorld(const TaskWorldComponent& world, const std::string& taskGroupId);

// The objects shown for the tasks completed so far, in object list order:
// those no task adds, plus those the completed tasks add, less every object a
// completed task removes (a removal wins, whatever the order of completion).
std::vector<std::int32_t> GetShownTaskWorldObjects(const TaskWorldComponent& world,
                                                   const std::set<std::int32_t>& completedTaskEtids);

// What completing a task does to the shown world: the objects hidden, then
// those shown, each with its wait in seconds. `found` is false (with an error
// logged under the task's name) when the task has no marker entry; the world
// then stays as it is.
struct TaskWorldObjectChange {
  std::int32_t objectId = 0;
  float delaySeconds = 0;
};
struct TaskWorldCompletion {
  bool found = false;
  std::vector<TaskWorldObjectChange> hidden;
  std::vector<TaskWorldObjectChange> shown;
};
TaskWorldCompletion GetTaskCompletionChange(const TaskWorldLookup& lookup, std::int32_t taskEtid,
                                            const std::string& taskName);

// A reference's wait before its animation; 0 or less waits not at all.
float GetAnimDelaySeconds(const TaskWorldObjectRef& ref);

}  // namespace game
