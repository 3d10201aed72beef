/*
 * Compares a roll with a rate, first inclusively, later strictly: 25 against 25 passes only the
 * first.
 */
#include "schema/game/player/ExperimentState.h"

namespace game {

bool IsAdmittedAtFirstConsideration(float hashRoll, float hashRate) { return !(hashRoll > hashRate); }

bool DoesExperimentApply(const ExperimentState& state, float hashRate) { return state.hash_roll() < hashRate; }

}  // namespace game
