#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/competitions/tuning_events.pb.h"
#include "game/templates/content_grants.pb.h"

namespace Vevidu::Game {

// Where the reward sequences show themselves: the chest overlay of the score
// events and the daily and weekly boards, and the daily board's over dialog
// before it. Each call completes when the player has closed what it opened.
class IEventRewardPresenter {
 public:
  virtual ~IEventRewardPresenter() = default;
  // `rank` counts from 1; `eventType` is "high_score", "total_score", "daily_leaderboard" or "weekly_leaderboard".
  virtual Engine::Task<void> ShowChestOverlay(std::string chestType, std::vector<game::Grant> grants, std::int32_t rank,
                                              std::string eventType) = 0;
  // `rank` counts from 0.
  virtual Engine::Task<void> ShowDailyLeaderboardOver(bool isDaily, game::BaseEventReward tier, std::int32_t rank,
                                                      std::int32_t score, game::DailyLeaderboardType type) = 0;
};

}  // namespace Vevidu::Game
