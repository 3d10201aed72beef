#pragma once

#include <cstdint>

#include "game/competitions/player_ladders.pb.h"
#include "game/competitions/tuning_ladders.pb.h"

namespace game {

// The boss of an event with that boss index: the entry at the index modulo the
// number of bosses (so the list order is the rotation; a negative index wraps
// from the end); null without bosses.
const DuelJourneyLocalComponent::Character* GetBossCharacter(const DuelJourneyLocalComponent& tuning,
                                                             std::int64_t bossIndex);

// The player's journey state for an event: the given one when it belongs to
// that event, else a new one with the tuning's lives, no progress and no
// level plan chosen yet.
DuelJourneyLocalState GetDuelJourneyStateForEvent(const DuelJourneyLocalComponent& tuning,
                                                  const DuelJourneyLocalState* current, std::int64_t eventId);

}  // namespace game
