/*
 * Answers lookups in the address-keyed bindings and the id-keyed maps, with null for a miss.
 */
#include "schema/game/templates/EntityLinks.h"

namespace Vevidu::Game {

namespace {

// A key stored with a null pointer gives the same result as a missing key.
template <class Map>
auto FindOrNull(const Map& map, const typename Map::key_type& key) -> typename Map::mapped_type {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : found->second;
}

}  // namespace

const game::EntityTemplate* EntityLinks::EntityTemplateOf(const game::EntityInstance& instance) const {
  return FindOrNull(instances_, &instance);
}

const EntityLinks::LevelLink* EntityLinks::Find(const game::WordLevelPersistentState& level) const {
  const auto found = levels_.find(&level);
  // Points at the link inside the map, so Clear ends its life, while binding the level again
  // changes what it shows.
  return found == levels_.end() ? nullptr : &found->second;
}

game::EntityInstance* EntityLinks::GetStage(std::int32_t stageId) const { return FindOrNull(stages_, stageId); }

game::WordLevelPersistentState* EntityLinks::GetLevel(std::int32_t levelId) const {
  return FindOrNull(levelMap_, levelId);
}

void EntityLinks::Clear() {
  instances_.clear();
  levels_.clear();
  stages_.clear();
  levelMap_.clear();
}

}  // namespace Vevidu::Game
