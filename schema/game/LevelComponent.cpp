/*
 * Decides which templates count as level tracks and turns gains of a track's XP resource into
 * levels and unseen rewards. ApplyLevelXp climbs by asking GetNextLevel again after each step,
 * until the XP falls short or no level is left.
 */
#include "schema/game/LevelComponent.h"

#include <algorithm>
#include <string>

#include "engine/core/Logger.h"

namespace game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LevelComponent"); }

bool HasTag(const EntityTemplate& et, EntityTag tag) {
  return std::find(et.tags().begin(), et.tags().end(), tag) != et.tags().end();
}

}  // namespace

bool IsCountingLevelTrack(const EntityTemplate& track, const IRequirementCheck& requirements) {
  if (!HasTag(track, LevelConfig)) return false;
  const std::string id = std::to_string(track.entity_template_id());
  if (!track.components().has_level_config()) {
    Log().Error(id + " had a level config tag but was not a level config");
    return false;
  }
  if (!track.components().has_feature()) {
    Log().Error(id + " had a level config tag but was not a feature");
    return false;
  }
  return requirements.Passes(track.components().feature().requirements().unlock());
}

bool GainsXpFrom(const LevelComponent& track, std::int32_t resourceEtid) {
  return track.xp_currency_id() == resourceEtid;
}

const LevelThreshold* GetNextLevel(const LevelComponent& track, const LevelState& state) {
  const int next = state.level_index() + 1;
  // `level_index` is a position in `levels`, so the last entry has no next level; a stored index
  // below -1 also gives null.
  if (next < 1 || next >= track.levels_size()) return nullptr;
  return &track.levels(next);
}

int ApplyLevelXp(const LevelComponent& track, LevelState& state, std::int32_t rise) {
  if (rise <= 0) return 0;
  // Added in 64 bits and capped, so a huge rise cannot wrap to a negative amount.
  const std::int64_t xp = static_cast<std::int64_t>(state.xp_in_level()) + rise;
  state.set_xp_in_level(static_cast<std::int32_t>(std::min<std::int64_t>(xp, INT32_MAX)));
  int gained = 0;
  // One rise can pass several levels, as each threshold is subtracted in turn: 280 XP at level 0
  // with next thresholds 100 and 150 reaches level 2 with 30 left. At the top level, XP keeps
  // adding up.
  while (const LevelThreshold* next = GetNextLevel(track, state)) {
    if (state.xp_in_level() < next->threshold()) break;
    state.set_xp_in_level(state.xp_in_level() - next->threshold());
    state.set_level_index(state.level_index() + 1);
    for (const Grant& reward : next->rewards()) *state.add_unseen_grants() = reward;
    ++gained;
  }
  return gained;
}

}  // namespace game
