/*
 * Forwards each reward screen to the static Display of its dialog and completes when that dialog's
 * task does.
 */
#include "features/leaderboards/EventRewardScreens.h"

#include <utility>

#include "features/events/EventChestOverlayDialog.h"
#include "features/leaderboards/DailyLeaderboardOverDialog.h"

namespace Vevidu::Game {

Engine::Task<void> EventRewardScreens::ShowChestOverlay(std::string chestType, std::vector<game::Grant> grants,
                                                        std::int32_t rank, std::string eventType) {
  // The strings and grants were taken by value, so the coroutine owns them across the wait and can
  // move them into the dialog.
  co_await EventChestOverlayDialog::Display(std::move(chestType), std::move(grants), rank, std::move(eventType));
}

Engine::Task<void> EventRewardScreens::ShowDailyLeaderboardOver(bool isDaily, game::BaseEventReward tier,
                                                                std::int32_t rank, std::int32_t score,
                                                                game::DailyLeaderboardType type) {
  co_await DailyLeaderboardOverDialog::Display(isDaily, std::move(tier), rank, score, type);
}

}  // namespace Vevidu::Game
