#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "game/competitions/player_events.pb.h"
#include "game/competitions/tuning_events.pb.h"
#include "schema/game/competitions/ScoreEventPlay.h"

namespace game {

// The play the event screen offers; `state` is the player's state of the event (null before the first play).
ScoreEventPlay GetOfferedScoreEventPlay(const HighScoreEventComponent& event, const EventHighScoreState* state,
                                        bool hasScoreAboveZero);
// The play command's charge, or "not enough tickets".
std::variant<ScoreEventPlayCharge, std::string> PlanScoreEventPlay(const HighScoreEventComponent& event,
                                                                   const EventHighScoreState* state, bool rewardedVideo,
                                                                   std::int32_t ticketsHeld);

// The tier the player's own row earns (FindScoreEventReward); null for none.
const BaseEventReward* FindHighScoreEventReward(const HighScoreEventComponent& event,
                                                std::optional<std::int32_t> ownRowPosition);

}  // namespace game
