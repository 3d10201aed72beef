/*
 * Counts the player's daily tasks and turns the figures into label text. Read takes a snapshot
 * through the achievements manager and sorts the active tasks into claimable, done or neither;
 * Countdown finds when the set next changes, and the two text helpers format that time and the
 * counts. Nothing is cached, so a caller must read again after a claim.
 */
#include "features/achievements/screens/DailyTasksProgress.h"

#include "common/hub/GameTime.h"
#include "common/text/CultureInfo.h"
#include "common/text/StringUtils.h"
#include "features/achievements/AchievementsManager.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t Group = KnownETs::DailyTaskAchievementGroup;

}  // namespace

DailyTasksProgress DailyTasksProgress::Read() {
  DailyTasksProgress progress;
  const AchievementsManager* manager = AchievementsManager::Installed();
  if (manager == nullptr || manager->GetAchievementGroup(Group, true) == nullptr) return progress;
  progress.State = AchievementsManager::GetAchievementGroupState(Group);
  progress.Tasks = AchievementsManager::GetActiveGroupAchievementEts(Group);
  for (const game::EntityTemplate* task : progress.Tasks) {
    // Claimable is tested first, so a task that passes both tests is not counted as done: one
    // claimed and one waiting give Done 1 and Claimable 1.
    if (manager->IsAchievementTierClaimable(*task))
      ++progress.Claimable;
    else if (manager->IsAchievementComplete(*task))
      ++progress.Done;
  }
  return progress;
}

std::optional<Common::DateTime> DailyTasksProgress::Countdown() {
  const game::AchievementGroupState* state = AchievementsManager::GetAchievementGroupState(Group);
  // The record's own timestamp wins; the manager's schedule is asked when there is no record or it
  // holds no timestamp.
  if (state != nullptr && state->has_refresh_timestamp()) return game::ToDateTime(state->refresh_timestamp());
  const AchievementsManager* manager = AchievementsManager::Installed();
  const AchievementGroup* group = manager != nullptr ? manager->GetAchievementGroup(Group, true) : nullptr;
  return group != nullptr ? manager->GetNextGroupAchievementStartTime(*group) : std::nullopt;
}

std::string DailyTasksProgress::TimeLeftText(const std::optional<Common::DateTime>& target) {
  return target ? Common::StringUtils::FormatTime(*target - GameTime::Now(), 2) : std::string();
}

std::string DailyTasksProgress::CountsText(int done, int total) {
  return total > 0 ? Common::N0(done) + "/" + Common::N0(total) : std::string();
}

}  // namespace Vevidu::Game
