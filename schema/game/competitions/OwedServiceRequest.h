#pragma once

#include <cstdint>
#include <string>

#include "game/competitions/player_events.pb.h"
#include "game/player/player.pb.h"

namespace game {

// The token of an event's owed registration: one per event, so a second loss of it adds nothing.
std::string RegistrationToken(std::int64_t eventId);

// The owed request of that token in the record; null when none.
const OwedServiceRequest* FindOwedRequest(const Player& record, const std::string& token);

bool IsRegistrationOwed(const Player& record, std::int64_t eventId);

// The points of the event's score that the record holds unacknowledged.
std::int32_t WaitingEventScore(const Player& record, std::int64_t eventId, const std::string& scoreName);

}  // namespace game
