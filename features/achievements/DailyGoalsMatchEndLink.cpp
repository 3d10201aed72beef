/*
 * Answers the match end's questions about daily goals from the achievements manager and the
 * player's record. Both queries look the manager up again on each call and give an empty or false
 * answer without one.
 */
#include "features/achievements/DailyGoalsMatchEndLink.h"

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "features/achievements/AchievementsManager.h"
#include "game/player/player.pb.h"

namespace Vevidu::Game {
namespace {

// The cast gives null both for an empty locator and for another implementation, so callers test
// one pointer.
AchievementsManager* Manager() { return dynamic_cast<AchievementsManager*>(ServiceLocator::Achievements()); }

}  // namespace

void DailyGoalsMatchEndLink::Install() {
  // Static storage keeps the installed address valid after this returns.
  static DailyGoalsMatchEndLink link;
  IDailyGoals::Install(&link);
}

std::vector<std::int32_t> DailyGoalsMatchEndLink::ActiveAchievementEtids(std::int32_t achievementGroupEtid) {
  const AchievementsManager* manager = Manager();
  const game::Player* record = GameState::PlayerRecord();
  // A recorded group that the manager does not return has no goals either.
  if (manager == nullptr || record == nullptr || manager->GetAchievementGroup(achievementGroupEtid, true) == nullptr)
    return {};
  const auto found = record->achievement_group_states().find(achievementGroupEtid);
  if (found == record->achievement_group_states().end()) return {};
  const auto& active = found->second.active_achievement_etids();
  return {active.begin(), active.end()};
}

bool DailyGoalsMatchEndLink::IsAchievementComplete(const game::EntityTemplate& achievement) {
  const AchievementsManager* manager = Manager();
  return manager != nullptr && manager->IsAchievementComplete(achievement);
}

}  // namespace Vevidu::Game
