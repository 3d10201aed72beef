/*
 * Runs the visibility rules, the completion change and the lookup against one small world. World
 * builds five objects and three markers, with object 3 added by one task and removed by another.
 * The tests each build their own world, so the one that appends a marker does not disturb the
 * others. Expected log messages are counted through a TestLogSink.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "schema/game/minigames/TaskWorldComponent.h"

namespace game {
namespace {

// Objects 1 to 5; task 100 removes 1 and adds 3, task 200 adds 4 and removes 3, task 300 adds 5 (and a ghost).
TaskWorldComponent World() {
  TaskWorldComponent world;
  world.set_task_group_id("garden");
  for (int id : {1, 2, 3, 4, 5}) world.add_task_object_params()->set_id(id);
  // The delay defaults to 0, so only the two references of task 100 carry one: 1.5 for the removal
  // and -2 for the addition.
  const auto ref = [](google::protobuf::RepeatedPtrField<TaskWorldObjectRef>& refs, int id, float delay = 0) {
    TaskWorldObjectRef& r = *refs.Add();
    r.set_id(id);
    r.set_anim_delay(delay);
  };
  TaskWorldMarkerObjectParams& first = *world.add_task_marker_params();
  first.set_task_etid(100);
  ref(*first.mutable_remove_objects(), 1, 1.5f);
  ref(*first.mutable_add_objects(), 3, -2.0f);
  TaskWorldMarkerObjectParams& second = *world.add_task_marker_params();
  second.set_task_etid(200);
  ref(*second.mutable_add_objects(), 4);
  ref(*second.mutable_remove_objects(), 3);
  TaskWorldMarkerObjectParams& third = *world.add_task_marker_params();
  third.set_task_etid(300);
  ref(*third.mutable_add_objects(), 5);
  ref(*third.mutable_add_objects(), 77);  // no such object
  return world;
}

TEST(TaskWorldComponentTest, ShownObjectsFollowTheCompletedTasksWhateverTheirOrder) {
  const TaskWorldComponent world = World();
  struct Case {
    std::set<int> completed;
    std::vector<int> shown;
  };
  // Traced for tasks 100 and 200: objects 3, 4 and 5 are added by some task, but only 3 and 4 by a
  // completed one; 1 and 3 are removed, which leaves 2 and 4. Task 999 has no marker, so it gives
  // the same result as the empty set.
  const std::vector<Case> cases = {
      {{}, {1, 2}},                              // objects no task adds are there from the start
      {{100}, {2, 3}},    {{100, 200}, {2, 4}},  // added by one task, removed by another: gone
      {{200}, {1, 2, 4}}, {{100, 200, 300}, {2, 4, 5}}, {{999}, {1, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetShownTaskWorldObjects(world, {c.completed.begin(), c.completed.end()}), c.shown) << c.completed.size();
  }
  EXPECT_TRUE(IsTaskOfWorld(world, "garden"));
  EXPECT_FALSE(IsTaskOfWorld(world, "harbour"));
}

TEST(TaskWorldComponentTest, CompletionHidesThenShowsWithDelays) {
  TaskWorldComponent world = World();
  const TaskWorldLookup lookup = BuildTaskWorldLookup(world);
  const TaskWorldCompletion completion = GetTaskCompletionChange(lookup, 100, "task_fountain");
  ASSERT_TRUE(completion.found);
  ASSERT_EQ(completion.hidden.size(), 1u);
  EXPECT_EQ(completion.hidden[0].objectId, 1);
  EXPECT_FLOAT_EQ(completion.hidden[0].delaySeconds, 1.5f);
  ASSERT_EQ(completion.shown.size(), 1u);
  EXPECT_FLOAT_EQ(completion.shown[0].delaySeconds, 0.0f);  // a negative delay waits not at all

  EXPECT_EQ(GetTaskCompletionChange(lookup, 300, "task_bench").shown.size(), 1u);  // the ghost is skipped

  // Task 400 has no marker in this world. The sink has to exist before the call whose message it
  // counts.
  Engine::TestLogSink log;
  EXPECT_FALSE(GetTaskCompletionChange(lookup, 400, "task_statue").found);
  EXPECT_EQ(log.Matching("There is not WorldTask for the task task_statue").size(), 1u);
}

TEST(TaskWorldComponentTest, ARepeatedMarkerKeepsTheFirstAndIsLogged) {
  TaskWorldComponent world = World();
  TaskWorldMarkerObjectParams& again = *world.add_task_marker_params();
  again.set_task_etid(100);
  again.set_task_prefab("markers/second");
  // The sink is set up before the lookup is built, because the duplicate is reported while
  // indexing and not by FindMarker.
  Engine::TestLogSink log;
  const TaskWorldLookup lookup = BuildTaskWorldLookup(world);
  EXPECT_EQ(log.Matching("More that one WorldTask have the same task etid assigned to them.").size(), 1u);
  // Addresses are compared, so a copy or the later marker with the same etid would fail. Object 4
  // sits at index 3 because the ids start at 1.
  EXPECT_EQ(lookup.FindMarker(100), &world.task_marker_params(0));
  EXPECT_EQ(lookup.FindObject(4), &world.task_object_params(3));
  EXPECT_EQ(lookup.FindObject(77), nullptr);
}

}  // namespace
}  // namespace game
