#pragma once

#include <cstdint>
#include <memory>

#include "features/rewards/dailybonus/DailyBonusInterfaces.h"
#include "game/progression/content_daily_bonus.pb.h"

namespace Vevidu::Game {

// Rewards due at a fixed hour of the player's local day, the local frame
// being the stored UTC offset, not the device's zone. Reads the device clock,
// never the time it is given, so a changed game clock cannot move it.
class FixedTimeOfDayClaimPolicy : public IDailyBonusClaimPolicy {
 public:
  explicit FixedTimeOfDayClaimPolicy(const game::DailyBonusClaimFrequencyFixedTimeOfDay& tuning) : tuning_(tuning) {}

  Common::DateTime TodaysClaimDate(const game::EntityTemplate& dailyBonusEt, Player& player,
                                   Common::DateTime currTime) const override;
  Common::DateTime NextClaimDate(const game::EntityTemplate& dailyBonusEt, Player& player,
                                 Common::DateTime currTime) const override;
  // One day whatever the frequency holds.
  std::int32_t SecondsBetweenClaims(Player&) const override { return 86400; }

  // The rule itself at a device time, for the player's UTC offset.
  static Common::DateTime NextClaimDateAt(const game::DailyBonusClaimFrequencyFixedTimeOfDay& tuning,
                                          std::int32_t utcOffsetSeconds, Common::DateTime deviceUtcNow);

 private:
  const game::DailyBonusClaimFrequencyFixedTimeOfDay& tuning_;
};

// The next reward is due a cooldown after the ladder's last free claim.
class LastClaimCooldownPolicy : public IDailyBonusClaimPolicy {
 public:
  explicit LastClaimCooldownPolicy(const game::DailyBonusLastClaimCooldown& tuning) : tuning_(tuning) {}

  Common::DateTime TodaysClaimDate(const game::EntityTemplate& dailyBonusEt, Player& player,
                                   Common::DateTime currTime) const override;
  Common::DateTime NextClaimDate(const game::EntityTemplate& dailyBonusEt, Player& player,
                                 Common::DateTime currTime) const override;
  std::int32_t SecondsBetweenClaims(Player& player) const override;

 private:
  const game::DailyBonusLastClaimCooldown& tuning_;
};

// The next reward is due a cooldown after the state was last generated.
class ExperimentalCooldownPolicy : public IDailyBonusClaimPolicy {
 public:
  explicit ExperimentalCooldownPolicy(const game::DailyBonusExperimentalClaimCoolDown& tuning) : tuning_(tuning) {}

  Common::DateTime TodaysClaimDate(const game::EntityTemplate& dailyBonusEt, Player& player,
                                   Common::DateTime currTime) const override;
  Common::DateTime NextClaimDate(const game::EntityTemplate& dailyBonusEt, Player& player,
                                 Common::DateTime currTime) const override;
  std::int32_t SecondsBetweenClaims(Player& player) const override;

 private:
  const game::DailyBonusExperimentalClaimCoolDown& tuning_;
};

// The cooldown in force for the player, its requirements judged at the game
// clock on every call; 0 without variants (content must give at least one).
std::int32_t CoolDownSeconds(const google::protobuf::RepeatedPtrField<game::DailyBonusCoolDownVariant>& variants,
                             Player& player);

// The policy of the component's set case, over the component (which must
// outlive it); null when none is set.
std::unique_ptr<IDailyBonusClaimPolicy> MakeClaimPolicy(const game::DailyBonusSystemComponent& component);

}  // namespace Vevidu::Game
