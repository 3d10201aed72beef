#include <gtest/gtest.h>

#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "schema/game/player/FeatureTeaserComponent.h"
#include "schema/game/testing/FakeEntityTemplateProvider.h"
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

class FeatureTeaserTest : public ::testing::Test {
 protected:
  FakeEntityTemplateProvider templates;
  FakeRequirementManager check;
};

TEST_F(FeatureTeaserTest, UnlockedByFeatureDailyBonusOrScript) {
  templates.Add(1);
  EntityTemplate& feature = templates.Template(1);
  *feature.mutable_components()->mutable_feature()->mutable_requirements()->mutable_unlock() =
      FakeRequirementManager::With({"teams"});
  templates.Add(2);
  EntityTemplate& bonus = templates.Template(2);
  *bonus.mutable_components()->mutable_daily_bonus()->mutable_requirements()->mutable_visible() =
      FakeRequirementManager::With({"bonus"});
  templates.Add(3);
  EntityTemplate& script = templates.Template(3);
  *script.mutable_components()->mutable_uxscript()->mutable_requirements()->mutable_unlock() =
      FakeRequirementManager::With({"script"});
  templates.Add(4);
  EntityTemplate& plain = templates.Template(4);

  check.Fail("teams");
  check.Fail("bonus");
  check.Fail("script");
  EXPECT_FALSE(IsTeasedTemplateUnlocked(feature, check, false));
  EXPECT_FALSE(IsTeasedTemplateUnlocked(bonus, check, false));
  EXPECT_FALSE(IsTeasedTemplateUnlocked(script, check, false));
  EXPECT_TRUE(IsTeasedTemplateUnlocked(script, check, true));  // a complete script counts as unlocked
  EXPECT_TRUE(IsTeasedTemplateUnlocked(plain, check, false));
  check.Pass("teams");
  EXPECT_TRUE(IsTeasedTemplateUnlocked(feature, check, false));
  // A feature is unlocked by its unlock list alone; its visible list is never read.
  *feature.mutable_components()->mutable_feature()->mutable_requirements()->mutable_visible() =
      FakeRequirementManager::With({"hidden"});
  check.Fail("hidden");
  EXPECT_TRUE(IsTeasedTemplateUnlocked(feature, check, false));
}

TEST_F(FeatureTeaserTest, TheFirstLockedEntryIsShown) {
  for (int etid : {1, 2, 3}) {
    *templates.Add(etid).mutable_feature()->mutable_requirements()->mutable_unlock() =
        FakeRequirementManager::With({"f" + std::to_string(etid)});
  }
  FeatureTeaserComponent teasers;
  for (int etid : {9, 1, 2, 3}) teasers.add_basic_features()->set_feature_etid(etid);  // 9 is unknown
  const TeasedTemplateUnlocked unlocked = [&](const EntityTemplate& et) {
    return IsTeasedTemplateUnlocked(et, check, false);
  };
  check.Fail("f2");
  check.Fail("f3");
  EXPECT_EQ(ChooseFeatureTeaser(teasers.basic_features(), templates, unlocked)->feature_etid(), 2);
  check.Pass("f2");
  check.Pass("f3");
  EXPECT_EQ(ChooseFeatureTeaser(teasers.basic_features(), templates, unlocked), nullptr);  // button hidden
  EXPECT_EQ(ChooseFeatureTeaser(teasers.aspirational_features(), templates, unlocked), nullptr);
}

TEST_F(FeatureTeaserTest, UnlockLevelFromTheFirstComponentsFirstLevelRequirement) {
  FeatureTeaser teaser;
  EntityTemplate et;
  EXPECT_EQ(GetTeasedUnlockLevel(teaser, &et), 0);
  RequirementSet& featureSet = *et.mutable_components()->mutable_feature()->mutable_requirements();
  *featureSet.add_unlock() = FakeRequirementManager::With({"other"})[0];
  *featureSet.add_unlock() = LevelRequirement(9);
  *featureSet.add_unlock() = LevelRequirement(20);
  EXPECT_EQ(GetTeasedUnlockLevel(teaser, &et), 10);
  *et.mutable_components()->mutable_uxscript()->mutable_requirements()->add_visible() = LevelRequirement(30);
  EXPECT_EQ(GetTeasedUnlockLevel(teaser, &et), 10);  // the feature comes first
  et.mutable_components()->clear_feature();
  EXPECT_EQ(GetTeasedUnlockLevel(teaser, &et), 31);
  et.mutable_components()->mutable_daily_bonus()->mutable_requirements()->add_visible()->CopyFrom(LevelRequirement(5));
  EXPECT_EQ(GetTeasedUnlockLevel(teaser, &et), 0);  // a daily bonus reads its unlock list only
  teaser.set_override_level_unlock(12);
  EXPECT_EQ(GetTeasedUnlockLevel(teaser, &et), 12);
  teaser.set_override_level_unlock(-1);
  EXPECT_EQ(GetTeasedUnlockLevel(teaser, nullptr), 0);
}

TEST_F(FeatureTeaserTest, TitleKeyAndLevelLine) {
  Vevidu::Common::FakeLocalizer localizer;
  localizer.SetPhrase(0, "feature_unlocks_soon", "Coming soon");
  localizer.SetPhrase(0, "feature_unlocks_at", "Unlocks at level {levelNum}");
  Vevidu::Common::CultureInfo::SetCurrentCulture(Vevidu::Common::CultureInfo("en-US"));
  EXPECT_EQ(GetFeatureTeaserTitleKey("feature_teams"), "feature_teams_feature_name");
  EXPECT_EQ(GetFeatureTeaserLevelText(0), "Coming soon");
  EXPECT_EQ(GetFeatureTeaserLevelText(1200), "Unlocks at level 1,200");
  Vevidu::Common::CultureInfo::ResetCurrentCulture();
}

}  // namespace
}  // namespace game
