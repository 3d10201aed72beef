/*
 * Finds the reward tier that a place earns and turns a tier into what a reward row displays. Both
 * public finders run the same search and differ just in the coverage test they hand to it, so tier
 * order and the handling of tiers without grants stay alike for score events and leaderboards. The
 * pointer they return refers into the caller's list, so it must not outlive that list or a change
 * to it.
 */
#include "schema/game/competitions/BaseEventReward.h"

#include "common/text/StringUtils.h"
#include "schema/game/templates/KnownETs.h"

namespace game {

using Vevidu::Game::KnownETs;

namespace {

constexpr std::int32_t LastSinglePlaceRank = 3;

// The first tier covering the rank decides; one without grants gives nothing.
const BaseEventReward* FindReward(const google::protobuf::RepeatedPtrField<BaseEventReward>& rewards,
                                  std::optional<std::int32_t> ownRowPosition,
                                  bool (*covers)(const BaseEventReward&, std::int32_t)) {
  if (!ownRowPosition) return nullptr;
  // Rows count from 0 and tiers from 1, so position 0 is tested as rank 1.
  const std::int32_t rank = *ownRowPosition + 1;
  for (const BaseEventReward& reward : rewards) {
    // The search stops at the first covering tier even when that tier is empty. With tiers 1 to 3
    // without grants and 1 to 10 with grants, rank 2 gets nullptr and the second tier is not
    // tried.
    if (covers(reward, rank)) return reward.grants().empty() ? nullptr : &reward;
  }
  return nullptr;
}

}  // namespace

bool CoversScoreEventRank(const BaseEventReward& reward, std::int32_t rank) {
  return reward.min_rank() <= rank && rank <= reward.max_rank();
}

bool CoversLeaderboardRank(const BaseEventReward& reward, std::int32_t rank) {
  // With `min_rank` 11 and `max_rank` -1, rank 500 fails the upper comparison and is covered
  // through the -1 test alone. The lower bound still holds, so rank 10 is not covered.
  return reward.min_rank() <= rank && (reward.max_rank() == -1 || rank <= reward.max_rank());
}

const BaseEventReward* FindScoreEventReward(const google::protobuf::RepeatedPtrField<BaseEventReward>& rewards,
                                            std::optional<std::int32_t> ownRowPosition) {
  return FindReward(rewards, ownRowPosition, CoversScoreEventRank);
}

const BaseEventReward* FindLeaderboardReward(const google::protobuf::RepeatedPtrField<BaseEventReward>& rewards,
                                             std::optional<std::int32_t> ownRowPosition) {
  return FindReward(rewards, ownRowPosition, CoversLeaderboardRank);
}

bool IsSinglePlaceRewardTier(const BaseEventReward& reward) { return reward.max_rank() <= LastSinglePlaceRank; }

std::string GetRewardTierLabel(const BaseEventReward& reward) {
  using Vevidu::Common::StringUtils;
  if (IsSinglePlaceRewardTier(reward)) return StringUtils::GetOrdinal(reward.max_rank());
  return StringUtils::GetOrdinal(reward.min_rank()) + " - " + StringUtils::GetOrdinal(reward.max_rank());
}

ShownEventRewardAmounts GetShownRewardAmounts(const BaseEventReward& reward) {
  ShownEventRewardAmounts amounts;
  for (const Grant& grant : reward.grants()) {
    // The type is checked before the subject id, so a grant of another type that happens to carry
    // the same id adds nothing. Several grants of one resource add up: coins of 100 and 50 show as
    // 150.
    if (grant.grant_type() != ResourceGrant) continue;
    if (grant.grant_subject_id() == KnownETs::ResourceEventTicket) amounts.tickets += grant.grant_amount();
    if (grant.grant_subject_id() == KnownETs::Coins) amounts.coins += grant.grant_amount();
  }
  return amounts;
}

}  // namespace game
