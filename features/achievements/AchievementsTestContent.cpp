/*
 * Builds the small content pack that achievement tests start from and adds achievements to it. The
 * base pack supplies the gems and the feature gate, and each achievement added afterwards pays its
 * rewards in those gems.
 */
#include "features/achievements/AchievementsTestContent.h"

#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game::Testing {

TestContentPack AchievementsTestContent::BasePack() {
  TestContentPack pack;
  auto& gems = pack.Add(Gems, "e_resource_" + std::to_string(Gems));
  auto& resource = *gems.mutable_components()->mutable_resource();
  resource.set_storage(game::WalletStorageLocation);
  resource.set_max_value(1000000);
  // The coins' badge, so that the screens show each reward beside its icon.
  gems.mutable_components()->mutable_asset()->mutable_icon()->set_path("UI/Icons/Resource/Coins");
  // The unlock check reads a player flag, so a test has to raise that flag to 1 or more before the
  // feature's requirement is met.
  auto& feature =
      *pack.Add(KnownETs::FeatureAchievements, "FeatureAchievements").mutable_components()->mutable_feature();
  *feature.mutable_requirements()->add_unlock() =
      TestResources::Check(game::FlagRequirement, game::GreaterThanOrEqualTo, 1, UnlockFlag);
  return pack;
}

game::AchievementComponent& AchievementsTestContent::Add(TestContentPack& pack, std::int32_t id,
                                                         const std::string& name,
                                                         game::AchievementScoreActionType action,
                                                         const std::vector<std::int32_t>& goalScores) {
  // The returned reference is to the component inside the pack, so a caller can go on setting
  // fields on it.
  auto& achievement = *pack.Add(id, name, {game::Achievement}).mutable_components()->mutable_achievement();
  achievement.mutable_score_action()->set_type(action);
  // Goal scores 5 and 20 give two tiers of one goal each, paying 5 and then 20 gems; an empty list
  // leaves the achievement without tiers.
  for (const std::int32_t score : goalScores) {
    auto& goal = *achievement.add_tiers()->add_goals();
    goal.set_score(score);
    *goal.add_rewards() = TestResources::ResourceGrant(Gems, score);
  }
  return achievement;
}

}  // namespace Vevidu::Game::Testing
