#pragma once

#include "engine/core/FlowScope.h"
#include "features/events/IEventRewardPresenter.h"

namespace Vevidu::Game {

// The reward sequences' screens: the board's over dialog and the event chest
// overlay, each awaited until the player has closed it.
class EventRewardScreens : public IEventRewardPresenter {
 public:
  Engine::Task<void> ShowChestOverlay(std::string chestType, std::vector<game::Grant> grants, std::int32_t rank,
                                      std::string eventType) override;
  Engine::Task<void> ShowDailyLeaderboardOver(bool isDaily, game::BaseEventReward tier, std::int32_t rank,
                                              std::int32_t score, game::DailyLeaderboardType type) override;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
