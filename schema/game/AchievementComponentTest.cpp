/*
 * Checks how markers are derived from a template and that they stay outside the achievement
 * message itself. The first test runs a table of templates through GetAchievementMarkers; the
 * second stores a result in a marker table and then looks up a copy of the achievement.
 */
#include "schema/game/AchievementComponent.h"

#include <gtest/gtest.h>

#include <google/protobuf/util/message_differencer.h>

namespace game {
namespace {

EntityTemplate AchievementEt(int groupEtid, std::initializer_list<EntityTag> tags, bool seasonal = false) {
  EntityTemplate et;
  // The achievement is present even when the group id is 0, so the case without one uses an empty
  // template instead.
  et.mutable_components()->mutable_achievement()->set_achievement_group_etid(groupEtid);
  // Calling the mutable accessor is enough to make the component present, though none of its
  // fields is set.
  if (seasonal) et.mutable_components()->mutable_seasonal_achievement();
  for (const EntityTag tag : tags) et.add_tags(tag);
  return et;
}

TEST(AchievementComponentTest, MarkersFollowTheGroupTheTagsAndTheSeasonalComponent) {
  const struct {
    const char* name;
    EntityTemplate et;
    bool seasonal, dailyTask, dailyGoal;
  } cases[] = {
      {"standalone", AchievementEt(0, {EntityTag::Achievement}), false, false, false},
      {"standalone tagged as a task", AchievementEt(0, {EntityTag::Achievement, DailyTask}), false, false, false},
      {"group member", AchievementEt(105188, {EntityTag::Achievement}), false, false, true},
      {"group member tagged as a task", AchievementEt(111682, {EntityTag::Achievement, DailyTask}), false, true, false},
      {"seasonal in a group", AchievementEt(105188, {DailyTask}, true), true, false, false},
      {"seasonal", AchievementEt(0, {}, true), true, false, false},
      {"no achievement", EntityTemplate(), false, false, false},
  };
  for (const auto& c : cases) {
    // The expectations do not stop the loop, and the case name in the message tells which row
    // failed.
    const AchievementMarkers markers = GetAchievementMarkers(c.et);
    EXPECT_EQ(markers.IsSeasonalAchievement, c.seasonal) << c.name;
    EXPECT_EQ(markers.IsDailyTask, c.dailyTask) << c.name;
    EXPECT_EQ(markers.IsDailyGoal, c.dailyGoal) << c.name;
  }
}

TEST(AchievementComponentTest, ACloneHasNoMarkersAndEqualsItsOriginal) {
  const EntityTemplate et = AchievementEt(105188, {DailyTask});
  // Refers into the template, so et has to stay alive and unchanged while the table is used.
  const AchievementComponent& loaded = et.components().achievement();
  AchievementMarkerTable markers;
  markers.Of(loaded) = GetAchievementMarkers(et);
  ASSERT_TRUE(markers.Get(loaded).IsDailyTask);

  // Same content, but another object: the table must not find the original's markers for it.
  const AchievementComponent clone = loaded;
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(clone, loaded));
  const AchievementMarkers cloned = markers.Get(clone);
  EXPECT_FALSE(cloned.IsSeasonalAchievement || cloned.IsDailyTask || cloned.IsDailyGoal);
  EXPECT_EQ(clone.SerializeAsString(), loaded.SerializeAsString());  // markers are never encoded
}

}  // namespace
}  // namespace game
