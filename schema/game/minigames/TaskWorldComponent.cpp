/*
 * Decides which world objects are visible for a set of completed tasks, and what changes when one
 * task is completed. BuildTaskWorldLookup indexes the world's markers and objects, and
 * GetTaskCompletionChange reads that index to list what is hidden and shown.
 * GetShownTaskWorldObjects needs no index and works from the world's own lists. The lookup holds
 * pointers into the world message, so that message must outlive it.
 */
#include "schema/game/minigames/TaskWorldComponent.h"

#include <algorithm>

#include "engine/core/Logger.h"

namespace game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.TaskWorldComponent"); }

// The mapped type has to be a pointer, since a missing key is answered with nullptr.
template <class Map>
typename Map::mapped_type FindIn(const Map& map, std::int32_t key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : found->second;
}

std::vector<TaskWorldObjectChange> Changes(const google::protobuf::RepeatedPtrField<TaskWorldObjectRef>& refs,
                                           const TaskWorldLookup& lookup) {
  std::vector<TaskWorldObjectChange> changes;
  for (const TaskWorldObjectRef& ref : refs) {
    // A reference to an id without an object entry is dropped, so the ids handed out can be
    // resolved through the same lookup.
    if (lookup.FindObject(ref.id()) != nullptr) changes.push_back({ref.id(), GetAnimDelaySeconds(ref)});
  }
  return changes;
}

}  // namespace

const TaskWorldMarkerObjectParams* TaskWorldLookup::FindMarker(std::int32_t taskEtid) const {
  return FindIn(markers, taskEtid);
}

const TaskWorldObjectParams* TaskWorldLookup::FindObject(std::int32_t objectId) const {
  return FindIn(objects, objectId);
}

TaskWorldLookup BuildTaskWorldLookup(const TaskWorldComponent& world) {
  TaskWorldLookup lookup;
  for (const TaskWorldMarkerObjectParams& marker : world.task_marker_params()) {
    // emplace leaves an existing key untouched, so the earlier marker stays and a false second
    // value reveals the duplicate.
    if (!lookup.markers.emplace(marker.task_etid(), &marker).second) {
      Log().Error("More that one WorldTask have the same task etid assigned to them.");
    }
  }
  // A repeated object id also keeps its first entry, but nothing is logged for it.
  for (const TaskWorldObjectParams& object : world.task_object_params()) lookup.objects.emplace(object.id(), &object);
  return lookup;
}

bool IsTaskOfWorld(const TaskWorldComponent& world, const std::string& taskGroupId) {
  return taskGroupId == world.task_group_id();
}

std::vector<std::int32_t> GetShownTaskWorldObjects(const TaskWorldComponent& world,
                                                   const std::set<std::int32_t>& completedTaskEtids) {
  std::set<std::int32_t> addedBySomeTask;
  std::set<std::int32_t> added;
  std::set<std::int32_t> removed;
  for (const TaskWorldMarkerObjectParams& marker : world.task_marker_params()) {
    const bool completed = completedTaskEtids.count(marker.task_etid()) != 0;
    for (const TaskWorldObjectRef& ref : marker.add_objects()) {
      // Noted for unfinished tasks too: an object that some task adds must stay hidden until such
      // a task is completed.
      addedBySomeTask.insert(ref.id());
      if (completed) added.insert(ref.id());
    }
    if (!completed) continue;
    for (const TaskWorldObjectRef& ref : marker.remove_objects()) removed.insert(ref.id());
  }
  std::vector<std::int32_t> shown;
  // Walking the object list instead of the sets gives list order and leaves out ids that have no
  // object entry.
  for (const TaskWorldObjectParams& object : world.task_object_params()) {
    const std::int32_t id = object.id();
    const bool present = addedBySomeTask.count(id) == 0 || added.count(id) != 0;
    if (present && removed.count(id) == 0 && std::find(shown.begin(), shown.end(), id) == shown.end()) {
      shown.push_back(id);
    }
  }
  return shown;
}

TaskWorldCompletion GetTaskCompletionChange(const TaskWorldLookup& lookup, std::int32_t taskEtid,
                                            const std::string& taskName) {
  const TaskWorldMarkerObjectParams* marker = lookup.FindMarker(taskEtid);
  if (marker == nullptr) {
    Log().Error("There is not WorldTask for the task " + taskName);
    return {};
  }
  // The values follow the field order of TaskWorldCompletion, so the removals must come before the
  // additions.
  return {true, Changes(marker->remove_objects(), lookup), Changes(marker->add_objects(), lookup)};
}

// With 0 as the first argument, std::max also answers 0 for a NaN delay, because the comparison is
// then false.
float GetAnimDelaySeconds(const TaskWorldObjectRef& ref) { return std::max(0.0f, ref.anim_delay()); }

}  // namespace game
