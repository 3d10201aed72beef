/*
 * Runs the ladder form of the daily bonus: a free reward that returns with time, and a row of
 * steps claimed strictly in order. The state stores how far the player has climbed, while the
 * rewards themselves are read from the tuning at claim time. Whether the free reward is due goes
 * from the policy's next claim date through TimeRemainingToNextClaim to CanClaimFreeReward, which
 * both the claim and the counts rely on.
 */
#include "features/rewards/dailybonus/RvLadderDailyBonus.h"

#include <string>

#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/core/Logger.h"
#include "features/rewards/dailybonus/DailyBonusPayout.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/ports/ILocalNotifManager.h"
#include "schema/game/progression/DailyBonusState.h"

namespace Vevidu::Game {

using Common::DateTime;
using Common::TimeSpan;

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.RvLadderDailyBonus"); }

}  // namespace

bool RvLadderDailyBonus::IsUpdateRequired(const game::EntityTemplate&, Player&, const State* state, const Policy*,
                                          DateTime currentTime) const {
  // The null test comes first, since the check after it dereferences the state.
  return state == nullptr || game::IsRvLadderUpdateRequired(*state, tuning_, currentTime);
}

game::DailyBonusState RvLadderDailyBonus::Init(const game::EntityTemplate&, Player&, const Policy*,
                                               DateTime currentTime) const {
  State state;
  // Init and Update share this reset, so a new player and a returning one start the ladder from
  // the same point.
  game::ResetRvLadder(state, currentTime);
  return state;
}

void RvLadderDailyBonus::Update(const game::EntityTemplate&, Player&, State& state, const Policy*,
                                DateTime currentTime) const {
  game::ResetRvLadder(state, currentTime);
}

// Here the index does choose the reward: FreeRewardIndex stands for the free one and other values
// for a step of the ladder. A refused claim gives nullopt, pays nothing and leaves the state as it
// was.
std::optional<std::vector<game::Grant>> RvLadderDailyBonus::ClaimReward(const game::EntityTemplate& et, Player& player,
                                                                        State& state, const Policy* claimPolicy,
                                                                        const game::Grant*, DateTime currentTime,
                                                                        std::int32_t claimedIndex) const {
  if (!state.has_rv_ladder()) return std::nullopt;
  const game::Grant* reward = nullptr;
  if (claimedIndex == FreeRewardIndex) {
    // The same test that the counts use, so a reward reported as claimable at a given time is also
    // accepted at that time.
    if (!CanClaimFreeReward(et, player, state, claimPolicy, currentTime)) {
      Log().Warn("The free reward of daily bonus " + std::to_string(et.entity_template_id()) + " is not due");
      return std::nullopt;
    }
    reward = &tuning_.free_reward();
  } else {
    const std::int32_t next = state.rv_ladder().last_rv_ladder_index_claimed() + 1;
    // Equality keeps out both skipped and repeated steps: after step 1, only 2 is accepted. The
    // size test covers a finished ladder: with three steps and the last claimed index at 2, the
    // next would be 3, which is past the end. Both must hold before the tuning is indexed below.
    if (claimedIndex != next || claimedIndex >= tuning_.rv_reward_ladder_size()) {
      Log().Warn("Step " + std::to_string(claimedIndex) + " of daily bonus " + std::to_string(et.entity_template_id()) +
                 " is not the next to claim");
      return std::nullopt;
    }
    reward = &tuning_.rv_reward_ladder(claimedIndex);
  }
  // Paid before the claim is recorded, so a payment that throws leaves the reward claimable. The
  // pointer leads into the tuning and not into the state, so no copy is needed.
  std::vector<game::Grant> paid =
      PayDailyBonusGrant(*reward, player, currentTime, GrantContextType::DailyBonusRvLadderFree);
  // The free reward's index is passed on as it is, so the recording has to tell it from a step.
  game::RecordRvLadderClaim(state, claimedIndex, currentTime);
  return paid;
}

TimeSpan RvLadderDailyBonus::TimeRemainingToNextClaim(const game::EntityTemplate& et, Player& player,
                                                      const State& state, const Policy* claimPolicy,
                                                      DateTime currentTime) const {
  // CanClaimFreeReward reads zero as due, so a state without a generation date counts as ready to
  // claim. Changing this value would change who can claim, not just what a countdown shows.
  if (!state.has_state_generation_date() || claimPolicy == nullptr) return TimeSpan::Zero();
  const DateTime next = claimPolicy->NextClaimDate(et, player, currentTime);
  // At the exact moment of the next claim the wait is already zero.
  return next <= currentTime ? TimeSpan::Zero() : next - currentTime;
}

bool RvLadderDailyBonus::CanClaimFreeReward(const game::EntityTemplate& et, Player& player, const State& state,
                                            const Policy* claimPolicy, DateTime currentTime) const {
  return state.has_rv_ladder() &&
         TimeRemainingToNextClaim(et, player, state, claimPolicy, currentTime) <= TimeSpan::Zero();
}

std::int32_t RvLadderDailyBonus::GetNumClaimableRewards(const game::EntityTemplate& et, Player& player,
                                                        const State* state, const Policy* claimPolicy,
                                                        DateTime currentTime) const {
  if (state == nullptr || !state->has_rv_ladder()) return 0;
  // The free reward adds one to the claimable steps, so a due free reward and one open step give
  // 2.
  const std::int32_t free = CanClaimFreeReward(et, player, *state, claimPolicy, currentTime) ? 1 : 0;
  return free + game::GetNumClaimableRvRungs(*state, tuning_);
}

bool RvLadderDailyBonus::CanClaimAnyReward(const game::EntityTemplate& et, Player& player, const State& state,
                                           const Policy* claimPolicy, DateTime currentTime) const {
  // Goes through the count, so this answer and the number of claimable rewards cannot disagree.
  return GetNumClaimableRewards(et, player, &state, claimPolicy, currentTime) > 0;
}

void RvLadderDailyBonus::ScheduleNotifications(const game::EntityTemplate& et, Player& player,
                                               const game::DailyBonusState* state,
                                               const IDailyBonusClaimPolicy* claimPolicy, DateTime currentTime) const {
  ILocalNotifManager* notifications = ServiceLocator::LocalNotifs();
  if (state == nullptr || claimPolicy == nullptr || notifications == nullptr) return;
  const DateTime next = claimPolicy->NextClaimDate(et, player, currentTime);
  // Nothing is scheduled for a reward that is already due, as its time has passed.
  if (next <= currentTime) return;
  // A single reminder for the free reward's next date, unlike the card bonus, which schedules a
  // series.
  notifications->ScheduleLocalNotification(next, Common::Loc::alize(game::Notifications, NotificationKey), "", "", "",
                                           "", "");
}

}  // namespace Vevidu::Game
