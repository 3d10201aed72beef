#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/time/DateTime.h"
#include "game/player/player.pb.h"
#include "game/player/tuning_global.pb.h"
#include "schema/game/shop/SubscriptionLinks.h"

namespace game {

// The reward cycle in force: its length in seconds and the template id of
// the grant list it pays.
struct SubscriberRewardSettings {
  std::int32_t GrantListEtid = 0;
  std::int32_t CycleSeconds = 0;
};

// What is due: the number of whole cycles and the grant list that pays them.
struct SubscriberRewardDue {
  std::int32_t CycleCount = 0;
  std::int32_t GrantListEtid = 0;
};

// The details entry of the running subscription's key when there is one,
// else the global defaults.
SubscriberRewardSettings GetSubscriberRewardSettings(const GlobalTuningComponent& tuning,
                                                     const Subscription* runningSubscription);

// The cycles due at `asOf`, or nothing. Only a player with a running
// subscription of the main group, or a gratis account, has any; without a
// reward record one cycle is due; otherwise every whole cycle since the
// reference date counts. A cycle length of 0 or less gives nothing (with an
// error log) rather than a division by it.
std::optional<SubscriberRewardDue> CheckForSubscriberGrants(const Player& player,
                                                            const Vevidu::Game::SubscriptionLinks& links,
                                                            std::string_view mainSubscriptionGroupId,
                                                            const GlobalTuningComponent& tuning,
                                                            Vevidu::Common::DateTime asOf);

// Consumes claimed cycles: moves the reference date forward by whole cycles of
// `cycleSeconds`, the length the cycles were counted with (GetSubscriberRewardSettings),
// or creates the record at `now`. A negative count logs an error and changes nothing.
void ApplySubscriberRewards(Player& player, std::int32_t cycleCount, Vevidu::Common::DateTime now,
                            std::int32_t cycleSeconds);

// Makes one cycle due at `date`: the reference date one cycle of `cycleSeconds` before it.
void SetSubscriberRewardClaimableOnDate(Player& player, Vevidu::Common::DateTime date, std::int32_t cycleSeconds);

}  // namespace game
