#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <google/protobuf/repeated_ptr_field.h>

#include "game/competitions/tuning_events.pb.h"

namespace game {

// Score events: the tier covers `min_rank` to `max_rank`, both inclusive, so
// a `max_rank` below `min_rank` (-1 included) covers no rank.
bool CoversScoreEventRank(const BaseEventReward& reward, std::int32_t rank);

// The reward of a score event for the player's own leaderboard row (its
// 0-based position; none without a row): the first tier in list order covering
// the rank, position + 1. None when no tier covers it or that tier has no grants.
const BaseEventReward* FindScoreEventReward(const google::protobuf::RepeatedPtrField<BaseEventReward>& rewards,
                                            std::optional<std::int32_t> ownRowPosition);

// Daily and weekly leaderboards: a `max_rank` of -1 leaves the tier open downwards.
bool CoversLeaderboardRank(const BaseEventReward& reward, std::int32_t rank);
// The reward of a finished leaderboard cycle for the player's own row (its
// 0-based position on the board; none without a row), found as for a score
// event but with the open tiers.
const BaseEventReward* FindLeaderboardReward(const google::protobuf::RepeatedPtrField<BaseEventReward>& rewards,
                                             std::optional<std::int32_t> ownRowPosition);

// A tier of one place (`max_rank` 3 or less) is labelled and shown by
// `max_rank` alone; a wider one by its range.
bool IsSinglePlaceRewardTier(const BaseEventReward& reward);
// "1st", or "4th - 10th" for a wider tier.
std::string GetRewardTierLabel(const BaseEventReward& reward);

// What a reward row shows: the amounts of its resource grants of event
// tickets and of coins. Other grants are given but not shown.
struct ShownEventRewardAmounts {
  std::int64_t tickets = 0;
  std::int64_t coins = 0;
};
ShownEventRewardAmounts GetShownRewardAmounts(const BaseEventReward& reward);

}  // namespace game
