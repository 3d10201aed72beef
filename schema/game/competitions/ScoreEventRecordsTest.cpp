/*
 * Checks how score event rewards are matched to a leaderboard position, and how the next play is
 * offered and charged. The reward cases build tier lists in memory and look up zero-based
 * positions against one-based rank bounds. The play cases set the try and video counters directly
 * instead of recording plays. Together they contrast the offer, which heeds the player's score,
 * with the command, which goes by the tries alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "schema/game/competitions/BaseEventReward.h"
#include "schema/game/competitions/HighScoreEventComponent.h"
#include "schema/game/competitions/TotalScoreEventComponent.h"

namespace game {
namespace {

// Zero `coins` leaves the tier without a grant, so it can cover a rank and still give nothing. The
// reference is to the element inside `rewards`, so a caller can add further grants to it.
BaseEventReward& AddTier(google::protobuf::RepeatedPtrField<BaseEventReward>& rewards, int min, int max,
                         int coins = 100) {
  BaseEventReward& reward = *rewards.Add();
  reward.set_min_rank(min);
  reward.set_max_rank(max);
  if (coins > 0) {
    Grant& grant = *reward.add_grants();
    grant.set_grant_type(ResourceGrant);
    grant.set_grant_subject_id(105191);
    grant.set_grant_amount(coins);
  }
  return reward;
}

TEST(BaseEventRewardTest, FirstCoveringTierWithGrantsByOwnRow) {
  google::protobuf::RepeatedPtrField<BaseEventReward> rewards;
  AddTier(rewards, 1, 1, 500);
  AddTier(rewards, 2, 3, 0);  // matches, but gives nothing
  AddTier(rewards, 4, 10, 50);
  AddTier(rewards, 5, 20, 10);  // overlaps: the earlier tier wins
  AddTier(rewards, 30, -1, 5);  // a range that ends below its start covers nothing
  struct Case {
    std::optional<int> position;
    std::optional<int> coins;
  };
  // Position 3 is rank 4, the start of the 4 to 10 tier. Position 9 is rank 10, which two tiers
  // cover, and the earlier one gives 50; position 10 is rank 11, left to the later tier with 10.
  // Position 1 finds only the tier without grants, so no reward is expected.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt}, {0, 500},           {1, std::nullopt}, {3, 50}, {9, 50}, {10, 10}, {19, 10},
      {20, std::nullopt},           {35, std::nullopt},
  };
  for (const Case& c : cases) {
    const BaseEventReward* reward = FindScoreEventReward(rewards, c.position);
    // This has to be an ASSERT: if a reward came back where none is expected, going on would read
    // an empty `coins`.
    ASSERT_EQ(reward != nullptr, c.coins.has_value()) << c.position.value_or(-1);
    if (reward != nullptr) {
      EXPECT_EQ(reward->grants(0).grant_amount(), *c.coins);
    }
  }
  EXPECT_EQ(FindScoreEventReward({}, 0), nullptr);
}

TEST(BaseEventRewardTest, LabelsAndShownAmounts) {
  google::protobuf::RepeatedPtrField<BaseEventReward> rewards;
  EXPECT_EQ(GetRewardTierLabel(AddTier(rewards, 2, 2)), "2nd");
  EXPECT_EQ(GetRewardTierLabel(AddTier(rewards, 1, 3)), "3rd");  // three places or fewer: by max_rank alone
  EXPECT_EQ(GetRewardTierLabel(AddTier(rewards, 4, 10)), "4th - 10th");

  BaseEventReward& reward = AddTier(rewards, 1, 1, 40);
  Grant& tickets = *reward.add_grants();
  tickets.set_grant_type(ResourceGrant);
  tickets.set_grant_subject_id(111965);
  tickets.set_grant_amount(3);
  // The subject id matches the coin grant but the grant type differs, so these 7 must stay out of
  // the sum: 40 is expected, not 47.
  Grant& tile = *reward.add_grants();
  tile.set_grant_type(TileStyleGrant);
  tile.set_grant_subject_id(105191);
  tile.set_grant_amount(7);
  const ShownEventRewardAmounts shown = GetShownRewardAmounts(reward);
  EXPECT_EQ(shown.coins, 40);
  EXPECT_EQ(shown.tickets, 3);
}

TEST(ScoreEventPlayTest, FreeThenVideoThenTickets) {
  HighScoreEventComponent event;
  event.set_num_free_tries(2);
  event.set_ticket_cost(5);
  EventHighScoreState state;
  // A missing state counts as 0 tries, and 0 < 2 leaves a free one.
  EXPECT_EQ(GetOfferedScoreEventPlay(event, nullptr, false), ScoreEventPlay::Free);
  state.set_num_tries(1);
  EXPECT_EQ(GetOfferedScoreEventPlay(event, &state, false), ScoreEventPlay::Free);
  EXPECT_EQ(GetOfferedScoreEventPlay(event, &state, true), ScoreEventPlay::RewardedVideo);  // a score ends free plays
  state.set_num_tries(2);
  // Both free tries are used, so even without a score the offer moves on to the video.
  EXPECT_EQ(GetOfferedScoreEventPlay(event, &state, false), ScoreEventPlay::RewardedVideo);
  // One video play is the limit per event, which leaves tickets.
  state.set_num_rv(1);
  EXPECT_EQ(GetOfferedScoreEventPlay(event, &state, false), ScoreEventPlay::Tickets);
  event.set_num_free_tries(0);  // the very first play is no free play either
  EXPECT_EQ(GetOfferedScoreEventPlay(event, nullptr, false), ScoreEventPlay::RewardedVideo);
  // A refusal arrives as the string alternative of the variant; 4 tickets do not cover a cost of
  // 5.
  EXPECT_EQ(std::get<std::string>(PlanScoreEventPlay(event, nullptr, false, 4)), "not enough tickets");
}

TEST(ScoreEventPlayTest, CommandChargesByTriesNotByTheLeaderboard) {
  TotalScoreEventComponent event;
  event.set_num_free_tries(1);
  event.set_ticket_cost(5);
  EventTotalScoreState state;
  // Holding 0 tickets is enough here, because the free try is looked at before the ticket count.
  auto charge = PlanScoreEventPlay(event, &state, false, 0);
  // Asserted first, since std::get throws when the variant holds the other alternative.
  ASSERT_TRUE(std::holds_alternative<ScoreEventPlayCharge>(charge));
  EXPECT_EQ(std::get<ScoreEventPlayCharge>(charge).tickets, 0);
  state.set_num_tries(1);

  EXPECT_EQ(std::get<std::string>(PlanScoreEventPlay(event, &state, false, 4)), "not enough tickets");
  // Exactly the cost is enough: 5 < 5 is false, so the play goes ahead and takes all 5.
  charge = PlanScoreEventPlay(event, &state, false, 5);
  EXPECT_EQ(std::get<ScoreEventPlayCharge>(charge).tickets, 5);

  // The video flag is tested before the tickets, so the play is granted with none held and the
  // free try already used.
  charge = PlanScoreEventPlay(event, &state, true, 0);
  ASSERT_TRUE(std::holds_alternative<ScoreEventPlayCharge>(charge));
  EXPECT_EQ(std::get<ScoreEventPlayCharge>(charge).tickets, 0);
  EXPECT_TRUE(std::get<ScoreEventPlayCharge>(charge).rewardedVideo);

  event.set_ticket_cost(0);  // a free ticket play goes ahead with no tickets
  EXPECT_EQ(std::get<ScoreEventPlayCharge>(PlanScoreEventPlay(event, &state, false, 0)).tickets, 0);

  AddTier(*event.mutable_rewards(), 1, 1, 10);
  // Position 0 is rank 1 and falls in the tier just added; without a position there is no rank to
  // match.
  EXPECT_NE(FindTotalScoreEventReward(event, 0), nullptr);
  EXPECT_EQ(FindTotalScoreEventReward(event, std::nullopt), nullptr);
}

}  // namespace
}  // namespace game
