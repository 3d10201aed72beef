#include "features/achievements/AchievementsTestContent.h"

#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game::Testing {

TestContentPack AchievementsTestContent::BasePack() {
  TestContentPack pack;
  TestResources::Add(pack, Gems, 0, 1000000);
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
  auto& achievement = *pack.Add(id, name, {game::Achievement}).mutable_components()->mutable_achievement();
  achievement.mutable_score_action()->set_type(action);
  for (const std::int32_t score : goalScores) {
    auto& goal = *achievement.add_tiers()->add_goals();
    goal.set_score(score);
    *goal.add_rewards() = TestResources::ResourceGrant(Gems, score);
  }
  return achievement;
}

}  // namespace Vevidu::Game::Testing
