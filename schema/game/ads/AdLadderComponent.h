#pragma once

#include <cstdint>
#include <optional>

#include <google/protobuf/timestamp.pb.h>

#include "game/ads/tuning_ads.pb.h"
#include "game/progression/player_daily_bonus.pb.h"

namespace game {

// A run of the ladder lasts `duration_seconds` from its first claim; the
// player's ladder state (null before the first claim) records when it began
// and the next tier. A claim after the run has ended starts a new one.

// Whether the player's run is still going at that time.
bool IsAdLadderRunActive(const AdLadderComponent& ladder, const AdLadderState* state,
                         const google::protobuf::Timestamp& now);
// The end of the player's current or last run; none before the first claim.
std::optional<google::protobuf::Timestamp> GetAdLadderRunEnd(const AdLadderComponent& ladder,
                                                             const AdLadderState* state);
// The tier a claim would take now: the state's next tier during a run, 0 outside one.
std::int32_t GetNextAdLadderTierIndex(const AdLadderComponent& ladder, const AdLadderState* state,
                                      const google::protobuf::Timestamp& now);

// What a claim made now does: the tier it grants, and whether it starts a new
// run stamped with the claim's time. None when the run has no tier left
// (always so for a ladder without tiers).
struct AdLadderClaim {
  std::int32_t tierIndex = 0;
  bool startsNewRun = false;
};
std::optional<AdLadderClaim> PlanAdLadderClaim(const AdLadderComponent& ladder, const AdLadderState* state,
                                               const google::protobuf::Timestamp& now);

// A free reward is available while the feature is unlocked and the tier the
// player would claim next is free.
bool IsAdLadderFreeRewardAvailable(const AdLadderComponent& ladder, const AdLadderState* state,
                                   const google::protobuf::Timestamp& now, bool featureUnlocked);

// Whole hours of a run, the remainder dropped.
std::int64_t GetAdLadderHourAmount(const AdLadderComponent& ladder);

// The reward a tier's video names: the last resource grant among its grants; null when it has none.
const Grant* GetAdLadderVideoRewardGrant(const AdLadderTier& tier);

}  // namespace game
