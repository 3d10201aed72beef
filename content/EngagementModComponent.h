#pragma once

#include "game/content_engagement.pb.h"

namespace game {

// The modifier the component gives the current player now: none unless its
// requirements pass at the game time; then the first band, in list order,
// that holds the measured value. The value is 0 whenever there is none.
bool TryGetValue(const EngagementModComponent& component, float& value);

// The measured value: the current player's average turns per day by the
// component's method, 0 without a method or without a current player.
float CalcDailyTurnsAvg(const EngagementModComponent& component);

}  // namespace game
