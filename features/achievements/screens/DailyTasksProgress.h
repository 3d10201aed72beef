#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "game/progression/player_achievements.pb.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

// Where the player stands in the daily tasks, as the pill, the list's row, the
// carousel's page and the dialog count it: a task waiting for its claim is
// claimable, never done. Read afresh each time; it keeps nothing.
struct DailyTasksProgress {
  // The group's record; null before its first activation or while the group is off.
  const game::AchievementGroupState* State = nullptr;
  std::vector<const game::EntityTemplate*> Tasks;
  int Claimable = 0;
  int Done = 0;

  // Empty while there is no achievements manager or the group's requirements fail.
  static DailyTasksProgress Read();
  // The group's refresh time while its record has one, else when its next tasks come.
  static std::optional<Common::DateTime> Countdown();

  // The daily rows' countdown: at most two parts ("3h 12m"); "" without a target.
  static std::string TimeLeftText(const std::optional<Common::DateTime>& target);
  // "3/5"; "" for a set of none, whose count would read nothing true.
  static std::string CountsText(int done, int total);

  int Total() const { return static_cast<int>(Tasks.size()); }
  // An empty set is never done: it pays nothing.
  bool EveryTaskDone() const { return State != nullptr && !Tasks.empty() && Done == Total(); }
  bool GroupRewardDue() const { return EveryTaskDone() && !State->group_reward_claimed(); }
};

}  // namespace Vevidu::Game
