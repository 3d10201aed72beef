/*
 * Moves a level track's saved state forward as XP arrives and holds the rewards until they are
 * acknowledged. AddLevelXp raises the level index and queues rewards in the state,
 * FlattenLevelUpGrants shortens that queue, and AcknowledgeLevelUp empties it and brings the seen
 * index up to the reached one. The gap between the two indexes is what marks a level-up as unseen.
 */
#include "schema/game/player/LevelState.h"

#include <algorithm>
#include <map>
#include <utility>

#include "common/SaturateInt32.h"

namespace game {

namespace {

// Sums grants of one kind under a key, remembering the order keys first appear.
template <class Key>
class GrantSums {
 public:
  void Add(const Key& key, const Grant& grant) {
    // try_emplace leaves an existing entry alone, so a key keeps the slot of its first grant. That
    // slot is valid in both merged_ and amounts_, which must grow together.
    auto [entry, added] = index_.try_emplace(key, merged_.size());
    if (added) {
      Grant& merged = merged_.emplace_back();
      merged.set_grant_type(grant.grant_type());
      merged.set_grant_subject_id(grant.grant_subject_id());
      merged.set_expiring_seconds(grant.expiring_seconds());
      amounts_.push_back(0);
    }
    amounts_[entry->second] += grant.grant_amount();
  }

  void AppendTo(google::protobuf::RepeatedPtrField<Grant>& grants) {
    for (std::size_t i = 0; i < merged_.size(); ++i) {
      // Sums stay in 64 bits until this clamp, so two grants of 2,000,000,000 end at the int32
      // limit instead of wrapping. The grants are then moved out, so AppendTo is good for one call
      // per object.
      merged_[i].set_grant_amount(Vevidu::Common::SaturateInt32(amounts_[i]));
      *grants.Add() = std::move(merged_[i]);
    }
  }

 private:
  std::map<Key, std::size_t> index_;
  std::vector<Grant> merged_;
  std::vector<std::int64_t> amounts_;
};

}  // namespace

std::int32_t AddLevelXp(LevelState& state, const LevelComponent& track, std::int32_t amount) {
  if (amount <= 0) return 0;
  state.set_xp_in_level(Vevidu::Common::SaturateInt32(static_cast<std::int64_t>(state.xp_in_level()) + amount));
  std::int32_t gained = 0;
  // A saved index outside the track (nothing writes one) levels no further.
  while (state.level_index() >= 0 && static_cast<std::int64_t>(state.level_index()) + 1 < track.levels_size()) {
    const LevelThreshold& next = track.levels(state.level_index() + 1);
    // With thresholds 100 and 150 ahead and 50 XP held, a gain of 220 makes 270: the first level
    // takes 100, the second takes 150, 20 XP remain and 2 is returned.
    if (state.xp_in_level() < next.threshold()) break;
    state.set_level_index(state.level_index() + 1);
    state.set_xp_in_level(
        Vevidu::Common::SaturateInt32(static_cast<std::int64_t>(state.xp_in_level()) - next.threshold()));
    for (const Grant& reward : next.rewards()) *state.add_unseen_grants() = reward;
    // Runs once per level gained, after all its rewards are queued. Grants that cannot be merged
    // may still leave more than 3.
    if (state.unseen_grants_size() > 3) FlattenLevelUpGrants(*state.mutable_unseen_grants());
    ++gained;
  }
  return gained;
}

void FlattenLevelUpGrants(google::protobuf::RepeatedPtrField<Grant>& grants) {
  google::protobuf::RepeatedPtrField<Grant> others;
  GrantSums<std::int32_t> resources;
  GrantSums<std::pair<std::int32_t, std::int32_t>> expiring;
  for (const Grant& grant : grants) {
    if (grant.grant_type() == ResourceGrant) {
      resources.Add(grant.grant_subject_id(), grant);
    } else if (grant.grant_type() == ExpiringResourceGrant) {
      // The duration is part of the key, so 60-second and 3600-second grants of one resource stay
      // separate.
      expiring.Add({grant.grant_subject_id(), grant.expiring_seconds()}, grant);
    } else {
      *others.Add() = grant;
    }
  }
  // A merged resource grant carries no duration.
  google::protobuf::RepeatedPtrField<Grant> merged;
  resources.AppendTo(merged);
  // Only the plain resource sums are in the list at this point; the expiring ones join later and
  // keep their duration.
  for (Grant& grant : merged) grant.clear_expiring_seconds();
  // Expiring sums are grouped by resource, each group where its resource first appears.
  google::protobuf::RepeatedPtrField<Grant> expiringSums;
  expiring.AppendTo(expiringSums);
  std::vector<std::int32_t> resourceOrder;
  for (const Grant& grant : expiringSums) {
    if (std::find(resourceOrder.begin(), resourceOrder.end(), grant.grant_subject_id()) == resourceOrder.end()) {
      resourceOrder.push_back(grant.grant_subject_id());
    }
  }
  for (const std::int32_t resource : resourceOrder) {
    for (Grant& grant : expiringSums) {
      if (grant.grant_subject_id() == resource) *merged.Add() = std::move(grant);
    }
  }
  for (Grant& grant : merged) *others.Add() = std::move(grant);
  grants.Swap(&others);
}

bool HasUnseenLevelUp(const LevelState& state) { return state.seen_level_index() < state.level_index(); }

std::int32_t GetNextLevelThreshold(const LevelState& state, const LevelComponent& track) {
  const std::int64_t next = static_cast<std::int64_t>(state.level_index()) + 1;
  // A saved index of -1 gives next 0 and reads as no next level, in line with the loop condition
  // in AddLevelXp.
  if (next < 1 || next >= track.levels_size()) return 0;
  return track.levels(static_cast<int>(next)).threshold();
}

std::optional<std::vector<Grant>> AcknowledgeLevelUp(LevelState& state) {
  if (!HasUnseenLevelUp(state)) return std::nullopt;
  state.set_seen_level_index(state.level_index());
  // Copied before the queue is cleared. The list can be empty when the levels had no rewards,
  // which still differs from nullopt.
  std::vector<Grant> grants(state.unseen_grants().begin(), state.unseen_grants().end());
  state.clear_unseen_grants();
  return grants;
}

}  // namespace game
