#pragma once

#include <cstdint>

#include "game/content.pb.h"
#include "game/player_resources.pb.h"
#include "game/tuning_levels.pb.h"
#include "schema/game/IRequirementCheck.h"

namespace game {

// Whether a template counts as a level track now: tagged `LevelConfig`,
// carrying `level_config` and a feature whose unlock list passes. A tagged
// template that lacks either component logs why and does not count.
bool IsCountingLevelTrack(const EntityTemplate& track, const IRequirementCheck& requirements);

// Whether rises of that resource are this track's XP.
bool GainsXpFrom(const LevelComponent& track, std::int32_t resourceEtid);

// Adds a rise of the XP resource to the track's state and moves up while the
// XP within the level reaches the next level's threshold, each level's
// rewards joining the unseen rewards. A fall (or no change) does nothing.
// Returns the number of levels gained.
int ApplyLevelXp(const LevelComponent& track, LevelState& state, std::int32_t rise);

// The level above the player's, whose threshold the progress bar shows; null at the highest level.
const LevelThreshold* GetNextLevel(const LevelComponent& track, const LevelState& state);

}  // namespace game
