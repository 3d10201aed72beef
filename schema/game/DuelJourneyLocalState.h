#pragma once

#include <cstdint>

#include "game/player_ladders.pb.h"

namespace game {

// A fresh run of a duel-journey event: no levels won, every life left, and no
// override configuration chosen yet (`config_index` -1; 0 is the first one).
DuelJourneyLocalState NewDuelJourneyLocalState(std::int64_t eventId, std::int32_t lives);

}  // namespace game
