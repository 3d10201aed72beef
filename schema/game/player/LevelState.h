#pragma once

#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "game/player/player_resources.pb.h"
#include "game/player/tuning_levels.pb.h"
#include "game/templates/content_grants.pb.h"

namespace game {

// A positive gain of the track's XP: added to `xp_in_level`, then level-ups
// while the next level's threshold is covered, each consuming that threshold
// and queueing that level's rewards; the queue is compacted once it holds more
// than 3 grants. At the last level XP keeps growing (up to the int32 limit).
// Returns the number of levels gained; a gain of 0 or less changes nothing.
std::int32_t AddLevelXp(LevelState& state, const LevelComponent& track, std::int32_t amount);

// The compacted form of a grant list: every grant that is neither a resource
// nor an expiring-resource grant, in order; then one resource grant per
// resource and one expiring grant per resource and duration, amounts summed,
// each group in order of first appearance.
void FlattenLevelUpGrants(google::protobuf::RepeatedPtrField<Grant>& grants);

bool HasUnseenLevelUp(const LevelState& state);

// The XP the next level needs; 0 at the last level and for a track without levels.
std::int32_t GetNextLevelThreshold(const LevelState& state, const LevelComponent& track);

// Acknowledges the unseen level-ups: the seen index catches up and the queued
// rewards are handed out for the caller to grant. Nothing when there is no
// unseen level-up, and then nothing changes.
std::optional<std::vector<Grant>> AcknowledgeLevelUp(LevelState& state);

}  // namespace game
