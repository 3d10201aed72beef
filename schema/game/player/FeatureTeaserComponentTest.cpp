/*
 * Tests how the teased level is found and how it is worded. The first test changes a single
 * template and teaser as it goes, so each expectation builds on the components set or cleared
 * before it. The second supplies its own phrases and culture, which makes the exact strings
 * predictable.
 */
#include <gtest/gtest.h>

#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "schema/game/player/FeatureTeaserComponent.h"
#include "schema/game/testing/FakeRequirementManager.h"

namespace game {
namespace {

Requirement LevelRequirement(int amount) {
  Requirement requirement;
  requirement.set_requirement_type(TotalLevelsCompletedRequirement);
  requirement.set_check_amount(amount);
  requirement.set_check_subject("level");
  return requirement;
}

TEST(FeatureTeaserTest, UnlockLevelFromTheFirstComponentsFirstLevelRequirement) {
  FeatureTeaser teaser;
  EntityTemplate et;
  // A template with no components has no level to show.
  EXPECT_EQ(GetTeasedUnlockLevel(teaser, &et), 0);
  RequirementSet& featureSet = *et.mutable_components()->mutable_feature()->mutable_requirements();
  *featureSet.add_unlock() = FakeRequirementManager::With({"other"})[0];
  *featureSet.add_unlock() = LevelRequirement(9);
  *featureSet.add_unlock() = LevelRequirement(20);
  // The unrelated requirement is passed over and the first level requirement, 9, gives 10; the
  // later 20 is not reached.
  EXPECT_EQ(GetTeasedUnlockLevel(teaser, &et), 10);
  *et.mutable_components()->mutable_uxscript()->mutable_requirements()->add_visible() = LevelRequirement(30);
  EXPECT_EQ(GetTeasedUnlockLevel(teaser, &et), 10);  // the feature comes first
  et.mutable_components()->clear_feature();
  // With the feature gone the script's `visible` list is read: 30 + 1.
  EXPECT_EQ(GetTeasedUnlockLevel(teaser, &et), 31);
  et.mutable_components()->mutable_daily_bonus()->mutable_requirements()->add_visible()->CopyFrom(LevelRequirement(5));
  // The script with its 30 is still there, but the daily bonus comes before it and ends the
  // search.
  EXPECT_EQ(GetTeasedUnlockLevel(teaser, &et), 0);  // a daily bonus reads its unlock list only
  teaser.set_override_level_unlock(12);
  EXPECT_EQ(GetTeasedUnlockLevel(teaser, &et), 12);
  teaser.set_override_level_unlock(-1);
  // An override of -1 is ignored like 0, and a null template then gives 0.
  EXPECT_EQ(GetTeasedUnlockLevel(teaser, nullptr), 0);
}

TEST(FeatureTeaserTest, TitleKeyAndLevelLine) {
  Vevidu::Common::FakeLocalizer localizer;
  localizer.SetPhrase(0, "feature_unlocks_soon", "Coming soon");
  localizer.SetPhrase(0, "feature_unlocks_at", "Unlocks at level {levelNum}");
  // The separator in "1,200" depends on the culture, so it is fixed here and reset at the end to
  // keep it from affecting other tests.
  Vevidu::Common::CultureInfo::SetCurrentCulture(Vevidu::Common::CultureInfo("en-US"));
  EXPECT_EQ(GetFeatureTeaserTitleKey("feature_teams"), "feature_teams_feature_name");
  EXPECT_EQ(GetFeatureTeaserLevelText(0), "Coming soon");
  EXPECT_EQ(GetFeatureTeaserLevelText(1200), "Unlocks at level 1,200");
  Vevidu::Common::CultureInfo::ResetCurrentCulture();
}

}  // namespace
}  // namespace game
