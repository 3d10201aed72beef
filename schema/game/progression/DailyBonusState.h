#pragma once

#include <cstdint>
#include <span>

#include "common/time/DateTime.h"
#include "game/progression/player_daily_bonus.pb.h"
#include "game/progression/tuning_daily_bonus.pb.h"
#include "game/templates/content_grants.pb.h"

namespace game {

// Random cards. An update is needed without the kind's sub-record, or once
// the first card is claimed and the deal is older than today's claim date.
bool IsRandomCardsUpdateRequired(const DailyBonusState& state, Vevidu::Common::DateTime todaysClaimDate);

// A new deal replaces the whole sub-record (claims and positions start over)
// and dates it `todaysClaimDate`; the streak and last claim stay.
void DealRandomCards(DailyBonusState& state, const Grant& firstCard, const Grant& secondCard,
                     std::span<const Grant> missedCards, Vevidu::Common::DateTime todaysClaimDate);

// Claims the first unclaimed card, in order, tapped at `tappedIndex`; the
// streak grows while the claim comes less than a day after the deal. Null,
// with nothing changed, without a deal or with both cards claimed.
const Grant* ClaimRandomCard(DailyBonusState& state, std::int32_t tappedIndex, Vevidu::Common::DateTime commandTime);

// The cards of the deal still to claim: 0, 1 or 2.
std::int32_t GetNumClaimableRandomCards(const DailyBonusState& state);

// Video ladder. An update is needed without the kind's sub-record, never
// while no rung has been claimed, and once the reset period since rung 0 has
// passed.
bool IsRvLadderUpdateRequired(const DailyBonusState& state, const DailyBonusRvLadder& ladder,
                              Vevidu::Common::DateTime now);

// The ladder starts over at "no rung claimed" (-1); a missing sub-record is
// made and the record dated `commandTime`. Nothing else changes.
void ResetRvLadder(DailyBonusState& state, Vevidu::Common::DateTime commandTime);

// Rung -1 is the free reward (stamps the last claim); rung n is recorded as
// the last claimed, and rung 0 starts the reset period. Needs the sub-record.
void RecordRvLadderClaim(DailyBonusState& state, std::int32_t rungIndex, Vevidu::Common::DateTime commandTime);

// Rungs still to claim: the ladder length less those claimed.
std::int32_t GetNumClaimableRvRungs(const DailyBonusState& state, const DailyBonusRvLadder& ladder);

}  // namespace game
