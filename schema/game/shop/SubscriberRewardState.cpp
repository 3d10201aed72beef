/*
 * Works out how many subscriber reward cycles a player has due and moves the player's record on
 * when they are claimed. The state kept between calls is one timestamp, last_reward_date, from
 * which elapsed time is counted in whole cycles. CheckForSubscriberGrants only reads it, while
 * ApplySubscriberRewards and SetSubscriberRewardClaimableOnDate write it. The count passed to
 * ApplySubscriberRewards has to go with the cycle length it was counted with.
 */
#include "schema/game/shop/SubscriberRewardState.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Logger.h"
#include "schema/game/player/GlobalTuningComponent.h"
#include "schema/game/shop/SubscriptionState.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace game {

using Vevidu::Common::DateTime;
using Vevidu::Game::SubscriptionLinks;

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.SubscriberRewardState"); }

}  // namespace

SubscriberRewardSettings GetSubscriberRewardSettings(const GlobalTuningComponent& tuning,
                                                     const Subscription* runningSubscription) {
  if (runningSubscription != nullptr) {
    const SubscriberRewardGrantDetails* details =
        GetSubscriberRewardGrantDetails(tuning, runningSubscription->subscription_details_key());
    // An entry is taken whole: its list and its length are never mixed with the global defaults.
    if (details != nullptr) return {details->grant_list(), details->grant_frequency_seconds()};
  }
  return {tuning.subscriber_reward_grant_list(), tuning.subscriber_reward_grant_frequency_seconds()};
}

std::optional<SubscriberRewardDue> CheckForSubscriberGrants(const Player& player, const SubscriptionLinks& links,
                                                            std::string_view mainSubscriptionGroupId,
                                                            const GlobalTuningComponent& tuning, DateTime asOf) {
  const Subscription* running = GetActiveSubscription(player.subscriptions(), links, mainSubscriptionGroupId, asOf);
  // A gratis account without a running subscription goes on with a null `running`, which selects
  // the global defaults.
  if (running == nullptr && !player.gratis_account()) return std::nullopt;
  const SubscriberRewardSettings settings = GetSubscriberRewardSettings(tuning, running);
  if (!player.has_subscriber_rewards()) return SubscriberRewardDue{1, settings.GrantListEtid};

  // Fractions of a second are dropped, so a tick short of a day counts as 86399 seconds and gives
  // no daily cycle. A reference date in the future gives a negative number and stops at the next
  // check.
  const double seconds = std::trunc((asOf - ToDateTime(player.subscriber_rewards().last_reward_date())).TotalSeconds());
  if (seconds < 1) return std::nullopt;
  if (settings.CycleSeconds <= 0) {
    Log().Error("Subscriber reward cycle length must be positive, is " + std::to_string(settings.CycleSeconds));
    return std::nullopt;
  }
  // Integer division keeps whole cycles only: 2 days 23 hours are 255600 seconds, and 255600 /
  // 86400 gives 2.
  const auto cycles = static_cast<std::int64_t>(seconds) / settings.CycleSeconds;
  if (cycles < 1) return std::nullopt;
  // Capped while still 64 bits wide, because very short cycles over a long time can exceed the
  // 32-bit count.
  return SubscriberRewardDue{static_cast<std::int32_t>(std::min<std::int64_t>(cycles, INT32_MAX)),
                             settings.GrantListEtid};
}

void ApplySubscriberRewards(Player& player, std::int32_t cycleCount, DateTime now, std::int32_t cycleSeconds) {
  if (cycleCount < 0) {
    Log().Error("Tried to apply subscriber rewards with a negative cycle");
    return;
  }
  if (!player.has_subscriber_rewards()) {
    *player.mutable_subscriber_rewards()->mutable_last_reward_date() = ToTimestamp(now);
    return;
  }
  auto& lastRewardDate = *player.mutable_subscriber_rewards()->mutable_last_reward_date();
  // Multiplied as double because the product can pass the 32-bit range: 30000 daily cycles are
  // 2592000000 seconds.
  const double advance = static_cast<double>(cycleCount) * cycleSeconds;
  // Counting from the old date and not from `now` keeps the started part of a cycle for the next
  // claim.
  lastRewardDate = ToTimestamp(ToDateTime(lastRewardDate).AddSeconds(advance));
}

// Overwrites an existing reference date, so cycles that had built up before are dropped, and
// creates the record when there is none.
void SetSubscriberRewardClaimableOnDate(Player& player, DateTime date, std::int32_t cycleSeconds) {
  *player.mutable_subscriber_rewards()->mutable_last_reward_date() =
      ToTimestamp(date.AddSeconds(-static_cast<double>(cycleSeconds)));
}

}  // namespace game
