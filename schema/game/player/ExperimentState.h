#pragma once

#include "game/player/player_account.pb.h"

namespace game {

// The roll against the experiment's hash rate (a percentage of players) at the
// player's first consideration: only a roll above the rate leaves them out.
bool IsAdmittedAtFirstConsideration(float hashRoll, float hashRate);

// At every later consideration the experiment applies only while the stored
// roll is below the rate, so a roll equal to it is admitted once and never again.
bool DoesExperimentApply(const ExperimentState& state, float hashRate);

}  // namespace game
