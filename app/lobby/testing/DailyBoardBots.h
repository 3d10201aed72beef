#pragma once

// Test support: the player's place on a daily board as the game ranks it, the
// services' rows merged with the board's bots from the targets its record
// entry holds. A bot shows the share of its target the player has reached of
// the estimate; the boards' floors below which a bot is left out lie below the
// tests' scores, so a bot under them is below the player anyway.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/player/player.pb.h"

namespace Vevidu::Game::Testing {

struct DailyBoardBots {
  // The 0-based place, from the player's 0-based place among the services' rows: below each bot shown above the
  // player's score (a bot level with the player ranks below it).
  static std::int64_t PlaceAmong(std::int64_t servicesPlace, std::int64_t score,
                                 const game::DailyLeaderboardEventState& entry) {
    std::int64_t place = servicesPlace;
    for (const auto& [bot, target] : entry.bot_id_to_target_max_score())
      place += Shown(score, entry.estimated_player_score(), target) > score ? 1 : 0;
    return place;
  }
  static std::int64_t Shown(std::int64_t score, std::int64_t estimate, std::int32_t target) {
    const float share = estimate == 0
                            ? (score > 0 ? 1.0F : 0.0F)
                            : std::clamp(static_cast<float>(score) / static_cast<float>(estimate), 0.0F, 1.0F);
    return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(share * static_cast<float>(target))));
  }
};

}  // namespace Vevidu::Game::Testing
