#pragma once

#include <cstdint>

#include "game/player/tuning_levels.pb.h"
#include "game/templates/content.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// Whether a template counts as a level track now: tagged `LevelConfig`,
// carrying `level_config` and a feature whose unlock list passes. A tagged
// template that lacks either component logs why and does not count.
bool IsCountingLevelTrack(const EntityTemplate& track, const RequirementCheck& requirements);

// Whether rises of that resource are this track's XP (AddLevelXp of the
// track's state then takes them).
bool GainsXpFrom(const LevelComponent& track, std::int32_t resourceEtid);

}  // namespace game
