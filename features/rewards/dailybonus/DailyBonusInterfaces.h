#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/time/DateTime.h"
#include "common/time/TimeSpan.h"
#include "game/progression/player_daily_bonus.pb.h"
#include "game/templates/content.pb.h"
#include "game/templates/content_grants.pb.h"

namespace Vevidu::Game {

class Player;

// When a daily bonus's rewards are due. All times are UTC.
class IDailyBonusClaimPolicy {
 public:
  virtual ~IDailyBonusClaimPolicy() = default;
  // The start of the current claim period.
  virtual Common::DateTime TodaysClaimDate(const game::EntityTemplate& dailyBonusEt, Player& player,
                                           Common::DateTime currTime) const = 0;
  // When the next reward becomes due.
  virtual Common::DateTime NextClaimDate(const game::EntityTemplate& dailyBonusEt, Player& player,
                                         Common::DateTime currTime) const = 0;
  virtual std::int32_t SecondsBetweenClaims(Player& player) const = 0;
};

// What a daily bonus offers and grants. A null state means the player has none;
// `claimPolicy` may be null when the content sets none.
class IDailyBonusImplementation {
 public:
  using State = game::DailyBonusState;
  using Policy = IDailyBonusClaimPolicy;

  virtual ~IDailyBonusImplementation() = default;
  virtual bool IsUpdateRequired(const game::EntityTemplate& et, Player& player, const State* state,
                                const Policy* claimPolicy, Common::DateTime currentTime) const = 0;
  virtual State Init(const game::EntityTemplate& et, Player& player, const Policy* claimPolicy,
                     Common::DateTime currentTime) const = 0;
  virtual void Update(const game::EntityTemplate& et, Player& player, State& state, const Policy* claimPolicy,
                      Common::DateTime currentTime) const = 0;
  // The grants paid, or none when nothing could be claimed (the state is then unchanged).
  virtual std::optional<std::vector<game::Grant>> ClaimReward(const game::EntityTemplate& et, Player& player,
                                                              State& state, const Policy* claimPolicy,
                                                              const game::Grant* claimedGrant,
                                                              Common::DateTime currentTime,
                                                              std::int32_t claimedIndex) const = 0;
  virtual bool CanClaimFreeReward(const game::EntityTemplate& et, Player& player, const State& state,
                                  const Policy* claimPolicy, Common::DateTime currentTime) const = 0;
  virtual bool CanClaimAnyReward(const game::EntityTemplate& et, Player& player, const State& state,
                                 const Policy* claimPolicy, Common::DateTime currentTime) const = 0;
  virtual std::int32_t GetNumClaimableRewards(const game::EntityTemplate& et, Player& player, const State* state,
                                              const Policy* claimPolicy, Common::DateTime currentTime) const = 0;
  // Zero when the next reward is due.
  virtual Common::TimeSpan TimeRemainingToNextClaim(const game::EntityTemplate& et, Player& player, const State& state,
                                                    const Policy* claimPolicy, Common::DateTime currentTime) const = 0;
};

// The client-only side of an implementation.
class IDailyBonusClientImplementation {
 public:
  virtual ~IDailyBonusClientImplementation() = default;
  // Announces the next reward through the shell's local notifications.
  virtual void ScheduleNotifications(const game::EntityTemplate& et, Player& player, const game::DailyBonusState* state,
                                     const IDailyBonusClaimPolicy* claimPolicy, Common::DateTime currentTime) const = 0;
};

}  // namespace Vevidu::Game
