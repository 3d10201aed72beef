#pragma once

#include "features/rewards/dailybonus/DailyBonusInterfaces.h"
#include "game/progression/tuning_daily_bonus.pb.h"

namespace Vevidu::Game {

// A free reward that the claim policy makes due again and again, beside a
// ladder of rewards each paid for by one rewarded video, claimed one step
// after the other. Once step 0 is claimed the run lasts the reset time; then
// an update starts the ladder again. Only the free reward that is due and the
// next unclaimed step can be claimed, so a repeated claim pays nothing.
class RvLadderDailyBonus : public IDailyBonusImplementation, public IDailyBonusClientImplementation {
 public:
  static constexpr const char* NotificationKey = "daily_bonus_rv_ladder_ready";
  static constexpr std::int32_t FreeRewardIndex = -1;

  explicit RvLadderDailyBonus(const game::DailyBonusRvLadder& tuning) : tuning_(tuning) {}

  bool IsUpdateRequired(const game::EntityTemplate& et, Player& player, const State* state, const Policy* claimPolicy,
                        Common::DateTime currentTime) const override;
  State Init(const game::EntityTemplate& et, Player& player, const Policy* claimPolicy,
             Common::DateTime currentTime) const override;
  void Update(const game::EntityTemplate& et, Player& player, State& state, const Policy* claimPolicy,
              Common::DateTime currentTime) const override;
  std::optional<std::vector<game::Grant>> ClaimReward(const game::EntityTemplate& et, Player& player, State& state,
                                                      const Policy* claimPolicy, const game::Grant* claimedGrant,
                                                      Common::DateTime currentTime,
                                                      std::int32_t claimedIndex) const override;
  bool CanClaimFreeReward(const game::EntityTemplate& et, Player& player, const State& state, const Policy* claimPolicy,
                          Common::DateTime currentTime) const override;
  bool CanClaimAnyReward(const game::EntityTemplate& et, Player& player, const State& state, const Policy* claimPolicy,
                         Common::DateTime currentTime) const override;
  std::int32_t GetNumClaimableRewards(const game::EntityTemplate& et, Player& player, const State* state,
                                      const Policy* claimPolicy, Common::DateTime currentTime) const override;
  Common::TimeSpan TimeRemainingToNextClaim(const game::EntityTemplate& et, Player& player, const State& state,
                                            const Policy* claimPolicy, Common::DateTime currentTime) const override;
  void ScheduleNotifications(const game::EntityTemplate& et, Player& player, const game::DailyBonusState* state,
                             const IDailyBonusClaimPolicy* claimPolicy, Common::DateTime currentTime) const override;

 private:
  const game::DailyBonusRvLadder& tuning_;
};

}  // namespace Vevidu::Game
