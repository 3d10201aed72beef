/*
 * Keeps a player's daily-bonus record for two kinds of bonus, a deal of two cards and a ladder of
 * video rewards. Making one kind's sub-record drops the other's, while the generation date, streak
 * and last claim are shared fields beside them. For either kind the caller asks whether an update
 * is required, deals or resets if so, and then records claims.
 */
#include "schema/game/progression/DailyBonusState.h"

#include <algorithm>

#include "schema/game/templates/TimestampExtensions.h"

namespace game {

using Vevidu::Common::DateTime;

bool IsRandomCardsUpdateRequired(const DailyBonusState& state, DateTime todaysClaimDate) {
  if (!state.has_random_cards()) return true;
  return state.random_cards().first_card_claimed() && ToDateTime(state.state_generation_date()) < todaysClaimDate;
}

void DealRandomCards(DailyBonusState& state, const Grant& firstCard, const Grant& secondCard,
                     std::span<const Grant> missedCards, DateTime todaysClaimDate) {
  // The deal is built apart and then moved in, so the grants passed may even refer to the cards
  // being replaced.
  DailyBonusRandomCardsPersistentState deal;
  *deal.mutable_first_card() = firstCard;
  *deal.mutable_second_card() = secondCard;
  for (const Grant& missed : missedCards) *deal.add_missed_cards() = missed;
  *state.mutable_random_cards() = std::move(deal);
  *state.mutable_state_generation_date() = ToTimestamp(todaysClaimDate);
}

const Grant* ClaimRandomCard(DailyBonusState& state, std::int32_t tappedIndex, DateTime commandTime) {
  if (!state.has_random_cards()) return nullptr;
  DailyBonusRandomCardsPersistentState& cards = *state.mutable_random_cards();
  const Grant* claimed = nullptr;
  if (!cards.first_card_claimed()) {
    cards.set_first_card_claimed(true);
    cards.set_first_card_player_index(tappedIndex);
    claimed = &cards.first_card();
  } else if (!cards.second_card_claimed()) {
    cards.set_second_card_claimed(true);
    cards.set_second_card_player_index(tappedIndex);
    claimed = &cards.second_card();
  } else {
    return nullptr;
  }
  // For a deal dated noon, a claim at 11:00 the next day counts and one at noon does not. Each
  // card can add one, so a deal adds at most 2. The limit check keeps the increment from
  // overflowing.
  if (commandTime < ToDateTime(state.state_generation_date()).AddDays(1) && state.streak() < INT32_MAX) {
    state.set_streak(state.streak() + 1);
  }
  // Points into `state`, so use or copy the grant before the next deal replaces it.
  return claimed;
}

std::int32_t GetNumClaimableRandomCards(const DailyBonusState& state) {
  if (!state.has_random_cards()) return 0;
  return (state.random_cards().first_card_claimed() ? 0 : 1) + (state.random_cards().second_card_claimed() ? 0 : 1);
}

bool IsRvLadderUpdateRequired(const DailyBonusState& state, const DailyBonusRvLadder& ladder, DateTime now) {
  if (!state.has_rv_ladder()) return true;
  if (state.rv_ladder().last_rv_ladder_index_claimed() < 0) return false;
  // Strictly later: with rung 0 claimed at 12:02 and 3600 seconds, 13:02 exactly still needs no
  // reset.
  return now > ToDateTime(state.rv_ladder().first_rv_ladder_claimed_at()).AddSeconds(ladder.rv_ladder_reset_seconds());
}

void ResetRvLadder(DailyBonusState& state, DateTime commandTime) {
  if (!state.has_rv_ladder()) {
    // This drops a cards record. A ladder that already exists skips the branch and keeps its
    // generation date.
    state.mutable_rv_ladder();
    *state.mutable_state_generation_date() = ToTimestamp(commandTime);
  }
  // Written out because 0 would mean that rung 0 is already claimed.
  state.mutable_rv_ladder()->set_last_rv_ladder_index_claimed(-1);
}

void RecordRvLadderClaim(DailyBonusState& state, std::int32_t rungIndex, DateTime commandTime) {
  if (!state.has_rv_ladder()) return;
  if (rungIndex < 0) {
    *state.mutable_last_claim_date() = ToTimestamp(commandTime);
    return;
  }
  DailyBonusRvLadderPersistentState& ladder = *state.mutable_rv_ladder();
  ladder.set_last_rv_ladder_index_claimed(rungIndex);
  // A reset leaves the old time here. Index -1 keeps IsRvLadderUpdateRequired from reading it
  // until rung 0 is claimed again.
  if (rungIndex == 0) *ladder.mutable_first_rv_ladder_claimed_at() = ToTimestamp(commandTime);
}

std::int32_t GetNumClaimableRvRungs(const DailyBonusState& state, const DailyBonusRvLadder& ladder) {
  if (!state.has_rv_ladder()) return 0;
  // With 3 rungs and index 1 claimed, 3 - 1 - 1 leaves 1; at -1 all 3 are left. The floor of 0
  // covers a ladder now shorter than the recorded index.
  return std::max(0, ladder.rv_reward_ladder_size() - 1 - state.rv_ladder().last_rv_ladder_index_claimed());
}

}  // namespace game
