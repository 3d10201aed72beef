/*
 * Answers what a claim on the ad ladder would do now, from the ladder's tuning and the player's
 * saved state. Each answer about tiers rests on IsAdLadderRunActive, which compares `now` with the
 * run's end. The state is only read: the caller has to carry out the planned claim.
 */
#include "schema/game/ads/AdLadderComponent.h"

#include <google/protobuf/util/time_util.h>

namespace game {
namespace {

using google::protobuf::Timestamp;
using google::protobuf::util::TimeUtil;

constexpr std::int64_t SecondsPerHour = 3600;

}  // namespace

std::optional<Timestamp> GetAdLadderRunEnd(const AdLadderComponent& ladder, const AdLadderState* state) {
  if (state == nullptr) return std::nullopt;
  return state->begin_claim_time() + TimeUtil::SecondsToDuration(ladder.duration_seconds());
}

bool IsAdLadderRunActive(const AdLadderComponent& ladder, const AdLadderState* state, const Timestamp& now) {
  const auto end = GetAdLadderRunEnd(ladder, state);
  // The end itself is outside the run: one begun at 1000 that lasts 3600 s is active at 4599 and
  // over at 4600.
  return end && now < *end;
}

std::int32_t GetNextAdLadderTierIndex(const AdLadderComponent& ladder, const AdLadderState* state,
                                      const Timestamp& now) {
  return IsAdLadderRunActive(ladder, state, now) ? state->current_tier() : 0;
}

std::optional<AdLadderClaim> PlanAdLadderClaim(const AdLadderComponent& ladder, const AdLadderState* state,
                                               const Timestamp& now) {
  const bool active = IsAdLadderRunActive(ladder, state, now);
  const std::int32_t tier = active ? state->current_tier() : 0;
  // During a run, a tier equal to the list size means that all are claimed. Outside a run the tier
  // is 0, so this fails only for an empty ladder.
  if (tier < 0 || tier >= ladder.tiers_size()) return std::nullopt;
  return AdLadderClaim{tier, !active};
}

bool IsAdLadderFreeRewardAvailable(const AdLadderComponent& ladder, const AdLadderState* state, const Timestamp& now,
                                   bool featureUnlocked) {
  if (!featureUnlocked) return false;
  const std::int32_t tier = GetNextAdLadderTierIndex(ladder, state, now);
  return tier >= 0 && tier < ladder.tiers_size() && ladder.tiers(tier).isfree();
}

std::int64_t GetAdLadderHourAmount(const AdLadderComponent& ladder) {
  return ladder.duration_seconds() / SecondsPerHour;
}

const Grant* GetAdLadderVideoRewardGrant(const AdLadderTier& tier) {
  const Grant* last = nullptr;
  // The loop runs to the end without stopping at a match, so a later resource grant replaces an
  // earlier one.
  for (const Grant& grant : tier.grants()) {
    if (grant.grant_type() == ResourceGrant) last = &grant;
  }
  return last;
}

}  // namespace game
