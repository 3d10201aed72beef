#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

#include "game/progression/tuning_tiles.pb.h"
#include "game/templates/content_requirements.pb.h"

namespace game {

// What the ladder build needs besides the tuning.
struct CollectionLadderInputs {
  // Template id of the tile set with each set number, the counter value of
  // "collection_set_unlocked" that its unlock requirements ask for.
  std::map<std::int32_t, std::int32_t> set_etid_by_number;
  std::int32_t cosmetics_v2 = 0;          // experiment "cosmetics_v2"
  std::int32_t tile_meta_ftue_v2_02 = 0;  // experiment "tile_meta_ftue_v2_02"
  std::int32_t collection_level = 0;      // the player's, expiring units included
};

// The collection level ladder: entries in the order made, and the entry and
// counter value of each level that has one.
struct CollectionLevelLadder {
  std::vector<CollectionLevelReward> entries;
  // Level -> position in `entries`; a later entry at the same level takes its place.
  std::map<std::int32_t, std::size_t> entry_by_level;
  // Set-unlock level -> the value of "collection_set_unlocked" it leads to.
  std::map<std::int32_t, std::int32_t> unlock_count_by_level;

  // The entry of the level, or null.
  const CollectionLevelReward* Find(std::int32_t level) const;
};

// The set number a tile set's unlock requirements give it: the check amount
// of their counter requirement on "collection_set_unlocked"; nothing when
// they have none.
std::optional<std::int32_t> GetSetUnlockNumber(const google::protobuf::RepeatedPtrField<Requirement>& unlock);

// Builds the ladder (`BuildCollectionLevelUnlocks`): the initial thresholds in
// list order, then the dynamic rules up to the larger of 500 and the player's
// level + 100. A level in the active set map (field 7 while "cosmetics_v2" is
// 1 or more, else field 4), or level 1 of the initial thresholds while
// "tile_meta_ftue_v2_02" is exactly 1, unlocks the next numbered set when
// there is one; every other entry takes the next reward of the cycle. Throws
// Common::ArgumentException when the content cannot make a ladder: an empty
// reward cycle that an entry needs, no dynamic rule while below the limit, or
// a rule whose frequency is not positive (it would never reach the limit).
CollectionLevelLadder BuildCollectionLevelUnlocks(const CollectionLevelTuningComponent& tuning,
                                                  const CollectionLadderInputs& inputs);

// Collection level gained by a tile action: entry 0 for unlocking a style,
// entry L for upgrading one from level L. A list too short for the action
// throws Common::ArgumentOutOfRangeException.
std::int32_t GetCollectionLevelIncrease(const CollectionLevelTuningComponent& tuning, std::int32_t index);

// How many entries of a tile-part draw one eligible style gets: 1 (even),
// the parts it still misses (new; none when complete), or the parts it holds
// + 1 (old); 0 for any other grant type.
std::int32_t GetTilePartDrawEntries(CollectionTilePartGrantType type, std::int32_t numTileParts,
                                    std::int32_t partsHeld);

}  // namespace game
