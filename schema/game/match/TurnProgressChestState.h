#pragma once

#include <cstdint>

#include "common/time/DateTime.h"
#include "game/player/player.pb.h"
#include "game/progression/player_cosmetics.pb.h"
#include "game/templates/tuning_rewards.pb.h"

namespace game {

// The chest ladder's day of a local time: whole days since 16 April 2023 00:00 local.
std::int32_t GetTurnProgressDayIndex(Vevidu::Common::DateTime localTime);

// The day's ladder is finished: the current chest is the last and has paid.
bool IsTurnProgressCapped(const TurnProgressChestState& state, const TurnProgressChestComponent& chests,
                          std::int32_t dayIndex);

// A counted turn's score on day `dayIndex`. Without a record (made here), or
// on another day, the ladder starts over at chest 0; an earned chest gives way to the next one (the surplus carries
// over) or, as the last, takes nothing more. True when this turn earns the current chest: the caller pays its grants
// and records them in `current_rewards`. A ladder without chests takes nothing.
bool AddTurnProgress(Player& player, const TurnProgressChestComponent& chests, std::int32_t score,
                     std::int32_t dayIndex);

}  // namespace game
