#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "features/rewards/dailybonus/DailyBonusInterfaces.h"
#include "game/progression/content_daily_bonus.pb.h"
#include "player/ports/IDailyBonusManager.h"

namespace Vevidu::Game {

// The one way into the daily bonuses of one player: each operation names the
// daily bonus template and the time to judge by, and hands the work to the
// claim policy and implementation the template's component sets. Keeps no
// state: the states live in the player record's `daily_bonus` map, and only
// the two daily-bonus commands call the operations that change them.
class DailyBonusManager : public IDailyBonusManager {
 public:
  explicit DailyBonusManager(Player& player) : player_(&player) {}

  // The player's manager, made and bound on first use.
  static DailyBonusManager& Of(Player& player);

  void Init(Player& player) { player_ = &player; }

  bool DailyBonusUpdateRequired(std::int32_t entityTemplateId, Common::DateTime currentTime);
  void DoUpdate(std::int32_t entityTemplateId, Common::DateTime currentTime);
  // The live state of the record (not a copy), or null.
  game::DailyBonusState* GetState(std::int32_t entityTemplateId);
  // None when nothing could be claimed.
  std::optional<std::vector<game::Grant>> ClaimDailyBonusReward(std::int32_t entityTemplateId,
                                                                const game::Grant* claimedGrant,
                                                                Common::DateTime currTime, std::int32_t claimedIndex);
  bool HasClaimableFreeReward(std::int32_t entityTemplateId, Common::DateTime currentTime);
  bool HasClaimableReward(std::int32_t entityTemplateId, Common::DateTime currentTime) override;
  std::int32_t GetNumClaimableRewards(std::int32_t entityTemplateId, Common::DateTime currentTime);
  Common::TimeSpan TimeUntilClaimable(std::int32_t entityTemplateId, Common::DateTime currentTime);
  void ScheduleDailyBonusNotifications(Common::DateTime time);

  // The objects of the component's set cases, over the component (which must
  // outlive them); null when the case is unset.
  static std::unique_ptr<IDailyBonusClaimPolicy> GetClaimPolicy(const game::DailyBonusSystemComponent& component);
  static std::unique_ptr<IDailyBonusImplementation> GetDailyBonusImplementation(
      const game::DailyBonusSystemComponent& component);
  static std::unique_ptr<IDailyBonusClientImplementation> GetClientImplementation(
      const game::DailyBonusSystemComponent& component);

 private:
  struct Bound;
  // The template, its policy and implementation, and the player's state; none
  // (with an error log) for an unknown template or one without the component.
  std::optional<Bound> Lookup(std::int32_t entityTemplateId);
  bool Visible(const Bound& bound, Common::DateTime currentTime);
  static bool NoImplementation(const Bound& bound);

  Player* player_;
};

}  // namespace Vevidu::Game
