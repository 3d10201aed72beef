#pragma once

#include <cstdint>

#include "game/player/player.pb.h"

namespace game {

// The developer shift of the puzzle calendar, by whole days: added to
// `admin_date_offset` of the player's progression, which it never creates.
void AdvanceDailyPuzzle(Player& player, std::int32_t days);

}  // namespace game
