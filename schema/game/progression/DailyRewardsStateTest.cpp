/*
 * Checks the daily-bonus record for both kinds of bonus, driving the functions in the order a
 * caller would: ask for an update, deal or reset, then claim. All times are offsets from one fixed
 * instant, so the edges of the day and of the reset period can be hit exactly. Two of the tests
 * also start from a record of the other kind, as it stands when the content switches between cards
 * and ladder.
 */
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <vector>

#include "schema/game/progression/DailyBonusState.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace {

using google::protobuf::util::MessageDifferencer;
using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;

const DateTime Noon{2024, 5, 1, 12, 0, 0, DateTimeKind::Utc};

// Subject and type are the same in every grant, so the amount alone tells the cards apart in the
// expectations.
game::Grant Coins(int amount) {
  game::Grant grant;
  grant.set_grant_type(game::ResourceGrant);
  grant.set_grant_subject_id(105191);
  grant.set_grant_amount(amount);
  return grant;
}

TEST(RandomCardsTest, ADealReplacesTheCardsAndKeepsTheStreakAndLastClaim) {
  game::DailyBonusState state;
  EXPECT_TRUE(game::IsRandomCardsUpdateRequired(state, Noon));
  const std::vector<game::Grant> missed = {Coins(1), Coins(2), Coins(3)};
  game::DealRandomCards(state, Coins(50), Coins(20), missed, Noon);
  // Claiming first gives the second deal a claimed flag and a position of 2 to clear.
  game::ClaimRandomCard(state, 2, Noon.AddHours(1));
  // Replaces the 1 left by the claim above, so the later check cannot pass by way of a freshly
  // counted streak.
  state.set_streak(4);
  *state.mutable_last_claim_date() = game::ToTimestamp(Noon);

  game::DealRandomCards(state, Coins(60), Coins(30), missed, Noon.AddDays(1));
  const auto& cards = state.random_cards();
  EXPECT_EQ(cards.first_card().grant_amount(), 60);
  EXPECT_FALSE(cards.first_card_claimed());
  EXPECT_EQ(cards.first_card_player_index(), 0);
  EXPECT_EQ(cards.missed_cards_size(), 3);
  EXPECT_EQ(state.streak(), 4);
  EXPECT_EQ(game::ToDateTime(state.last_claim_date()), Noon);
  EXPECT_EQ(game::ToDateTime(state.state_generation_date()), Noon.AddDays(1));
}

TEST(RandomCardsTest, CardsAreClaimedInOrderAndTheStreakCountsClaimsWithinADay) {
  game::DailyBonusState state;
  game::DealRandomCards(state, Coins(50), Coins(20), {}, Noon);
  EXPECT_EQ(game::GetNumClaimableRandomCards(state), 2);
  // 23 hours after the deal is still inside the day, so this claim takes the streak from 0 to 1.
  const game::Grant* first = game::ClaimRandomCard(state, 3, Noon.AddHours(23));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->grant_amount(), 50);
  EXPECT_EQ(state.random_cards().first_card_player_index(), 3);
  EXPECT_EQ(state.streak(), 1);
  const game::Grant* second = game::ClaimRandomCard(state, 1, Noon.AddDays(1));  // a day later: no streak
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->grant_amount(), 20);
  EXPECT_EQ(state.streak(), 1);
  EXPECT_EQ(game::GetNumClaimableRandomCards(state), 0);

  // The whole record is compared, not just the cards. The extra claim is timed at the deal itself,
  // when a successful claim would have raised the streak, so equality shows that the early return
  // comes before any change.
  const game::DailyBonusState before = state;
  EXPECT_EQ(game::ClaimRandomCard(state, 0, Noon), nullptr);
  EXPECT_TRUE(MessageDifferencer::Equals(state, before));
}

TEST(RandomCardsTest, NewCardsComeOnceTheFirstIsClaimedAndTheDealIsOld) {
  game::DailyBonusState state;
  game::DealRandomCards(state, Coins(50), Coins(20), {}, Noon);
  EXPECT_FALSE(game::IsRandomCardsUpdateRequired(state, Noon.AddDays(1)));  // nothing claimed yet
  game::ClaimRandomCard(state, 0, Noon);
  // A deal dated the same as today's claim date is not older than it, so a claimed first card
  // alone does not bring new cards.
  EXPECT_FALSE(game::IsRandomCardsUpdateRequired(state, Noon));
  EXPECT_TRUE(game::IsRandomCardsUpdateRequired(state, Noon.AddDays(1)));

  game::DailyBonusState ladder;
  game::ResetRvLadder(ladder, Noon);  // the other kind, left by a content change
  EXPECT_TRUE(game::IsRandomCardsUpdateRequired(ladder, Noon));
  game::DealRandomCards(ladder, Coins(5), Coins(6), {}, Noon);
  EXPECT_FALSE(ladder.has_rv_ladder());
}

TEST(RvLadderTest, ANewLadderNeedsNoResetUntilARungIsClaimed) {
  game::DailyBonusRvLadder tuning;
  tuning.set_rv_ladder_reset_seconds(3600);
  for (int i = 0; i < 3; ++i) *tuning.add_rv_reward_ladder() = Coins(i + 1);
  game::DailyBonusState state;
  EXPECT_TRUE(game::IsRvLadderUpdateRequired(state, tuning, Noon));
  game::ResetRvLadder(state, Noon);
  EXPECT_EQ(state.rv_ladder().last_rv_ladder_index_claimed(), -1);
  EXPECT_EQ(game::ToDateTime(state.state_generation_date()), Noon);
  // However late it is, index -1 answers before the first-claim time is read, and that time has
  // not been set yet.
  EXPECT_FALSE(game::IsRvLadderUpdateRequired(state, tuning, Noon.AddDays(400)));
  EXPECT_EQ(game::GetNumClaimableRvRungs(state, tuning), 3);

  game::RecordRvLadderClaim(state, -1, Noon.AddMinutes(1));
  EXPECT_EQ(game::ToDateTime(state.last_claim_date()), Noon.AddMinutes(1));
  EXPECT_EQ(state.rv_ladder().last_rv_ladder_index_claimed(), -1);
  game::RecordRvLadderClaim(state, 0, Noon.AddMinutes(2));
  game::RecordRvLadderClaim(state, 1, Noon.AddMinutes(3));
  // Three rungs with index 1 as the last claimed leave only index 2.
  EXPECT_EQ(game::GetNumClaimableRvRungs(state, tuning), 1);
  EXPECT_EQ(game::ToDateTime(state.rv_ladder().first_rv_ladder_claimed_at()), Noon.AddMinutes(2));
  // Rung 0 was claimed at minute 2 and the period is 3600 seconds, so minute 62 is the exact
  // limit. The comparison is strict, and one tick more tips it.
  EXPECT_FALSE(game::IsRvLadderUpdateRequired(state, tuning, Noon.AddMinutes(62)));
  EXPECT_TRUE(game::IsRvLadderUpdateRequired(state, tuning, Noon.AddMinutes(62).AddTicks(1)));

  // This time the ladder exists, so only the index goes back. The first-claim time, generation
  // date and last claim must all keep their earlier values.
  game::ResetRvLadder(state, Noon.AddDays(1));
  EXPECT_EQ(state.rv_ladder().last_rv_ladder_index_claimed(), -1);
  EXPECT_EQ(game::ToDateTime(state.rv_ladder().first_rv_ladder_claimed_at()), Noon.AddMinutes(2));
  EXPECT_EQ(game::ToDateTime(state.state_generation_date()), Noon);
  EXPECT_EQ(game::ToDateTime(state.last_claim_date()), Noon.AddMinutes(1));
}

TEST(RvLadderTest, ALadderConvertsACardsRecord) {
  game::DailyBonusState state;
  // Dated a day back, so that the new date written by the conversion can be told from the old one.
  game::DealRandomCards(state, Coins(50), Coins(20), {}, Noon.AddDays(-1));
  // Empty tuning is enough here: the missing ladder sub-record decides before the reset period is
  // read.
  EXPECT_TRUE(game::IsRvLadderUpdateRequired(state, game::DailyBonusRvLadder(), Noon));
  game::ResetRvLadder(state, Noon);
  EXPECT_FALSE(state.has_random_cards());
  EXPECT_EQ(game::ToDateTime(state.state_generation_date()), Noon);
}

}  // namespace
