#pragma once

#include "features/rewards/dailybonus/DailyBonusInterfaces.h"
#include "game/progression/tuning_daily_bonus.pb.h"

namespace Vevidu::Game {

// A row of face-down cards dealt once a claim period from a loot table: the
// first card is free, the second follows an advert or a subscription, the
// rest show what was missed. The whole deal is drawn when the state is made,
// so a claim only pays what is stored, in order: first card, second card,
// then nothing.
class RandomCardsDailyBonus : public IDailyBonusImplementation, public IDailyBonusClientImplementation {
 public:
  static constexpr const char* NotificationKey = "daily_bonus_ready";
  static constexpr int NotificationCount = 30;

  explicit RandomCardsDailyBonus(const game::DailyBonusRandomCards& tuning) : tuning_(tuning) {}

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
  // Stores a fresh deal in `state`, dated today's claim date.
  void Deal(const game::EntityTemplate& et, Player& player, State& state, const Policy* claimPolicy,
            Common::DateTime currentTime) const;

  const game::DailyBonusRandomCards& tuning_;
};

}  // namespace Vevidu::Game
