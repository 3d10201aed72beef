/*
 * Turns tuning content and a player's inputs into the collection level ladder, and answers the
 * small lookups that go with it. Each level made goes through one method that gives it either the
 * next numbered tile set or the next cycle reward, so two running positions, sets unlocked and
 * place in the cycle, decide what a level is worth. The order in which levels are added therefore
 * matters as much as their values. Bad content is reported by exception, at the point where the
 * build first needs it.
 */
#include "schema/game/progression/CollectionLevelTuningComponent.h"

#include <algorithm>
#include <string>

#include "common/Exceptions.h"

namespace game {
namespace {

constexpr std::int32_t kMinimumLadderLimit = 500;
constexpr std::int32_t kLadderHeadroom = 100;
const char* const kSetUnlockedCounter = "collection_set_unlocked";

// Good for one build: `Build` moves the ladder out and the counters are not reset. It holds
// references to the tuning and the inputs, so both must outlive it.
class LadderBuilder {
 public:
  LadderBuilder(const CollectionLevelTuningComponent& tuning, const CollectionLadderInputs& inputs)
      : tuning_(tuning),
        inputs_(inputs),
        setMap_(inputs.cosmetics_v2 >= 1 ? tuning.sets_unlocked_by_collection_level_variant()
                                         : tuning.sets_unlocked_by_collection_level()) {}

  CollectionLevelLadder Build() {
    std::int32_t level = 0;
    for (const std::int32_t threshold : tuning_.initial_thresholds()) {
      // The dynamic rules continue from the last threshold listed, not from the highest.
      level = threshold;
      AddEntry(level, level == 1 && inputs_.tile_meta_ftue_v2_02 == 1);
    }
    const std::int32_t limit = std::max(kMinimumLadderLimit, inputs_.collection_level + kLadderHeadroom);
    int rule = 0;
    while (level < limit) {
      // Checked inside the loop, so initial thresholds that already reach the limit need no rule.
      if (tuning_.dynamic_thresholds().empty()) {
        throw Vevidu::Common::ArgumentException("The collection level ladder has no dynamic rule to reach level " +
                                                std::to_string(limit));
      }
      const CollectionLevelDynamicUnlock& current = tuning_.dynamic_thresholds(rule);
      // A step below 1 would not raise the level, and the loop would not end.
      if (current.frequency() < 1) {
        throw Vevidu::Common::ArgumentException("A collection level rule has a frequency below 1");
      }
      level += current.frequency();
      // The cap is tested after the step, so the level that reaches it still comes from the old
      // rule. With rules {5, cap 20} and {10, no cap} from level 10, the levels are 15, 20, 30,
      // 40. A cap below 1 means none, and the last rule has no successor to hand over to.
      if (current.cap() >= 1 && level >= current.cap() && rule + 1 < tuning_.dynamic_thresholds_size()) ++rule;
      AddEntry(level, false);
    }
    return std::move(ladder_);
  }

 private:
  void AddEntry(std::int32_t level, bool firstLevelException) {
    CollectionLevelReward entry;
    // Presence of the key decides; the bool stored under it is not read.
    const bool inSetMap = setMap_.count(level) > 0 || firstLevelException;
    // Sets are taken strictly by number. If the next number is missing, the count stays put, so
    // every later level falls back to the cycle too.
    const auto set = inputs_.set_etid_by_number.find(unlockCount_ + 1);
    if (inSetMap && set != inputs_.set_etid_by_number.end()) {
      Grant* grant = entry.mutable_grant();
      grant->set_grant_type(CounterGrant);
      grant->set_grant_subject(kSetUnlockedCounter);
      grant->set_grant_amount(1);
      entry.set_tile_set_unlock_etid(set->second);
      ++unlockCount_;
      ladder_.unlock_count_by_level[level] = unlockCount_;
    } else {
      if (tuning_.reward_cycle().empty()) {
        throw Vevidu::Common::ArgumentException("The collection level reward cycle is empty");
      }
      const CollectionLevelReward& reward = tuning_.reward_cycle(cyclePosition_);
      *entry.mutable_grant() = reward.grant();
      entry.set_chest_type(reward.chest_type());
      cyclePosition_ = (cyclePosition_ + 1) % tuning_.reward_cycle_size();
    }
    entry.set_collection_level_threshold(level);
    // Taken before the push, when the size equals the position the new entry will get.
    ladder_.entry_by_level[level] = ladder_.entries.size();
    ladder_.entries.push_back(std::move(entry));
  }

  const CollectionLevelTuningComponent& tuning_;
  const CollectionLadderInputs& inputs_;
  const google::protobuf::Map<std::int32_t, bool>& setMap_;
  std::int32_t unlockCount_ = 0;
  int cyclePosition_ = 0;
  CollectionLevelLadder ladder_;
};

}  // namespace

// The first matching requirement wins; both the type and the subject must match.
std::optional<std::int32_t> GetSetUnlockNumber(const google::protobuf::RepeatedPtrField<Requirement>& unlock) {
  for (const Requirement& requirement : unlock) {
    if (requirement.requirement_type() == CounterRequirement && requirement.check_subject() == kSetUnlockedCounter) {
      return requirement.check_amount();
    }
  }
  return std::nullopt;
}

// The pointer refers into `entries`, so it must not be used after the ladder is destroyed or its
// entries are reallocated.
const CollectionLevelReward* CollectionLevelLadder::Find(std::int32_t level) const {
  const auto found = entry_by_level.find(level);
  return found == entry_by_level.end() ? nullptr : &entries[found->second];
}

CollectionLevelLadder BuildCollectionLevelUnlocks(const CollectionLevelTuningComponent& tuning,
                                                  const CollectionLadderInputs& inputs) {
  return LadderBuilder(tuning, inputs).Build();
}

std::int32_t GetCollectionLevelIncrease(const CollectionLevelTuningComponent& tuning, std::int32_t index) {
  if (index < 0 || index >= tuning.collection_level_increases_size()) {
    throw Vevidu::Common::ArgumentOutOfRangeException(
        "No collection level increase for tile level " + std::to_string(index), "index");
  }
  return tuning.collection_level_increases(index);
}

std::int32_t GetTilePartDrawEntries(CollectionTilePartGrantType type, std::int32_t numTileParts,
                                    std::int32_t partsHeld) {
  switch (type) {
    case CollectionTilePartGrantType_Even: return 1;
    case CollectionTilePartGrantType_New: return std::max(0, numTileParts - partsHeld);
    // The extra 1 keeps a style with no parts yet in the draw.
    case CollectionTilePartGrantType_Old: return partsHeld + 1;
    default: return 0;
  }
}

}  // namespace game
