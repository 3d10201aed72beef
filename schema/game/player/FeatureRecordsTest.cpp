/*
 * Tests small read-only rules over content records: level tracks, icons, feature prompts and the
 * price of keeping a daily streak. Most tests build one record step by step and ask again after
 * each change, so the expectations depend on the order of the statements. Where requirements
 * matter, a fake checker stands in for them, in which a named condition passes until `Fail` is
 * called with its name.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/TestLogSink.h"
#include "schema/game/player/FeatureUnlockedPrompt.h"
#include "schema/game/player/LevelComponent.h"
#include "schema/game/progression/DailyChallengeComponent.h"
#include "schema/game/templates/AssetComponent.h"
#include "schema/game/testing/FakeRequirementManager.h"

namespace game {
namespace {

LevelComponent Track(std::vector<int> thresholds) {
  LevelComponent track;
  track.set_xp_currency_id(105196);
  for (int threshold : thresholds) track.add_levels()->set_threshold(threshold);
  return track;
}

TEST(LevelComponentTest, OnlyUnlockedTaggedFeatureTracksCount) {
  FakeRequirementManager check;
  EntityTemplate et;
  et.set_entity_template_id(105241);
  EXPECT_FALSE(IsCountingLevelTrack(et, check));  // untagged: silently not a track
  et.add_tags(LevelConfig);
  Engine::TestLogSink log;
  EXPECT_FALSE(IsCountingLevelTrack(et, check));
  // The tag is there but the level config is not, which is logged rather than passed over.
  EXPECT_EQ(log.Matching("105241 had a level config tag but was not a level config").size(), 1u);
  *et.mutable_components()->mutable_level_config() = Track({0, 100});
  EXPECT_FALSE(IsCountingLevelTrack(et, check));
  // With the config in place the check gets one step further and now reports the missing feature.
  EXPECT_EQ(log.Matching("105241 had a level config tag but was not a feature").size(), 1u);
  *et.mutable_components()->mutable_feature()->mutable_requirements()->mutable_unlock() =
      FakeRequirementManager::With({"tutorial_done"});
  EXPECT_TRUE(IsCountingLevelTrack(et, check));
  check.Fail("tutorial_done");
  // Nothing in the template changed; the failing unlock condition alone stops the track from
  // counting.
  EXPECT_FALSE(IsCountingLevelTrack(et, check));
  EXPECT_TRUE(GainsXpFrom(et.components().level_config(), 105196));
  // Only the currency named by the track, 105196, feeds it.
  EXPECT_FALSE(GainsXpFrom(et.components().level_config(), 105191));
}

TEST(AssetComponentTest, HeroIconFallsBackToTheIcon) {
  AssetComponent asset;
  // An asset without an icon gives null, just as a null asset does for the hero icon.
  EXPECT_EQ(GetIcon(&asset), nullptr);
  EXPECT_EQ(GetHeroIcon(nullptr), nullptr);
  asset.mutable_icon()->set_path("icons/coins");
  EXPECT_EQ(GetHeroIcon(&asset)->path(), "icons/coins");
  asset.mutable_hero_icon()->set_path("icons/coins_big");
  EXPECT_EQ(GetHeroIcon(&asset)->path(), "icons/coins_big");
  // Setting the hero icon leaves the plain icon as it was; the fallback works in one direction
  // only.
  EXPECT_EQ(GetIcon(&asset)->path(), "icons/coins");
}

TEST(AssetComponentTest, ShopItemIconIsItsOwnElseItsFirstResource) {
  ShopItem item;
  EXPECT_EQ(GetShopItemIcon(item).icon, nullptr);
  EXPECT_EQ(GetShopItemIcon(item).resourceEtid, 0);
  // A grant of another type comes first, so the expected 105191 shows that the search passes over
  // grants that are not resources.
  item.add_contents()->set_grant_type(TileStyleGrant);
  Grant& gems = *item.add_contents();
  gems.set_grant_type(ResourceGrant);
  gems.set_grant_subject_id(105191);
  item.mutable_presentation()->mutable_hero_icon()->set_path("shop/hero");  // not read for shop items
  // The hero icon is set by now, yet the result is still the resource.
  EXPECT_EQ(GetShopItemIcon(item).resourceEtid, 105191);
  item.mutable_presentation()->mutable_icon()->set_path("shop/gems");
  // Once the item has its own icon, that one is used.
  EXPECT_EQ(GetShopItemIcon(item).icon->path(), "shop/gems");
}

TEST(FeatureUnlockedPromptTest, ChoosesSkipsAndShows) {
  FakeRequirementManager check;
  FeatureComponent feature;
  // A feature without prompts has nothing to show, even when unlocked and not yet prompted.
  EXPECT_EQ(DecideFeaturePrompt(feature, false, true, check).step, FeaturePromptStep::PassOver);

  FeatureUnlockedPrompt& gated = *feature.add_feature_unlocked_prompts();
  *gated.mutable_requirements()->mutable_visible() = FakeRequirementManager::With({"new_player"});
  gated.mutable_dialog_asset()->set_path("dialogs/welcome_teams");
  // This prompt has no `visible` list, so it is chosen whenever the gated one before it fails.
  FeatureUnlockedPrompt& fallback = *feature.add_feature_unlocked_prompts();
  fallback.mutable_dialog_asset()->set_path("dialogs/teams");
  *fallback.mutable_requirements()->mutable_unlock() = FakeRequirementManager::With({"never_read"});

  check.Fail("never_read");
  FeaturePromptDecision decision = DecideFeaturePrompt(feature, false, true, check);
  EXPECT_EQ(decision.step, FeaturePromptStep::Show);
  EXPECT_EQ(decision.dialogPath, "dialogs/welcome_teams");
  check.Fail("new_player");
  // The fallback is chosen although its `unlock` condition fails, so that list plays no part in
  // the choice.
  EXPECT_EQ(DecideFeaturePrompt(feature, false, true, check).dialogPath, "dialogs/teams");
  EXPECT_EQ(DecideFeaturePrompt(feature, true, true, check).step, FeaturePromptStep::PassOver);
  EXPECT_EQ(DecideFeaturePrompt(feature, false, false, check).step, FeaturePromptStep::PassOver);

  *fallback.mutable_requirements()->mutable_skip() = FakeRequirementManager::With({"already_in_team"});
  // `new_player` still fails from above, so the fallback is the chosen prompt, and its passing
  // `skip` list marks the feature without a dialog.
  EXPECT_EQ(DecideFeaturePrompt(feature, false, true, check).step, FeaturePromptStep::MarkPrompted);
  check.Fail("already_in_team");
  // A `skip` list that fails has no effect, and the dialog is shown again.
  EXPECT_EQ(DecideFeaturePrompt(feature, false, true, check).step, FeaturePromptStep::Show);

  // The dialog asset itself remains; an empty path is enough to rule the prompt out.
  fallback.mutable_dialog_asset()->clear_path();  // the chosen prompt has no dialog: never shown nor marked
  EXPECT_EQ(DecideFeaturePrompt(feature, false, true, check).step, FeaturePromptStep::PassOver);
}

TEST(DailyChallengeComponentTest, KeepDailyStreakPriceReadsOnlyTheCosts) {
  DailyChallengeComponent challenge;
  // Without any cost entries the price is 0.
  EXPECT_EQ(GetKeepDailyStreakCoinCost(challenge, 3), 0);
  KeepStreakTuning& tuning = *challenge.mutable_daily_streak_tuning();
  *tuning.mutable_requirements() = FakeRequirementManager::With({"ignored"});
  KeepStreakCost& range = *tuning.add_costs();
  range.set_min_streak(2);
  range.set_max_streak(4);
  range.set_coin_cost(100);
  KeepStreakCost& open = *tuning.add_costs();
  open.set_min_streak(5);
  // No maximum is set, so this entry covers every streak from 5 up, such as the 12 below.
  open.set_coin_cost(250);
  // A streak of 1 lies below the lowest minimum, 2, and costs nothing.
  EXPECT_EQ(GetKeepDailyStreakCoinCost(challenge, 1), 0);
  EXPECT_EQ(GetKeepDailyStreakCoinCost(challenge, 3), 100);
  EXPECT_EQ(GetKeepDailyStreakCoinCost(challenge, 12), 250);
}

}  // namespace
}  // namespace game
