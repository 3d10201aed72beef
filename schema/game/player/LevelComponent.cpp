/*
 * Decides which templates count as level tracks and which resource feeds a track. The tag is
 * tested first, so an untagged template is turned down silently, while a tagged one that lacks a
 * component is logged as an error.
 */
#include "schema/game/player/LevelComponent.h"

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

bool IsCountingLevelTrack(const EntityTemplate& track, const RequirementCheck& requirements) {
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
  // Consulted last, with both components known to be present, so the unlock list comes from a
  // feature that was really set.
  return requirements.Passes(track.components().feature().requirements().unlock());
}

bool GainsXpFrom(const LevelComponent& track, std::int32_t resourceEtid) {
  return track.xp_currency_id() == resourceEtid;
}

}  // namespace game
