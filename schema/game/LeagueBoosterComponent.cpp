/*
 * Works out which booster tier an activation gets, what it costs and how long it lasts, and
 * answers display questions about the tiers. PlanLeagueBoosterActivation checks and computes
 * without touching the state; ApplyLeagueBoosterActivation then writes the result.
 * IsLeagueBoosterRunning is the shared test for whether the stored tier and multiplier still
 * count, so an expired state behaves like none at all.
 */
#include "schema/game/LeagueBoosterComponent.h"

#include <algorithm>
#include <cmath>

#include <google/protobuf/util/time_util.h>

namespace game {
namespace {

using google::protobuf::Timestamp;
using google::protobuf::util::TimeUtil;

constexpr std::int32_t SecondsPerMinute = 60;
constexpr std::int32_t SecondsPerHour = 3600;

// A running booster moves up one tier and stays at the top: with three tiers, active 1 gives 2 and
// active 2 gives 2 again. Without tiers the result is 0 or -1, and the planner's bounds check
// rejects both.
int AutomaticTierIndex(const LeagueBoosterComponent& booster, const LeagueBoosterState* state, const Timestamp& now) {
  if (!IsLeagueBoosterRunning(state, now)) return 0;
  return std::min(state->active_tier_index() + 1, booster.tiers_size() - 1);
}

// Explicit tiers count from 1, and 0 or less means automatic. A running booster is not lowered:
// explicit tier 1 is index 0, but with index 2 active the answer stays 2.
int ChosenTierIndex(const LeagueBoosterComponent& booster, const LeagueBoosterState* state, const Timestamp& now,
                    std::int32_t explicitTier) {
  if (explicitTier <= 0) return AutomaticTierIndex(booster, state, now);
  const int index = explicitTier - 1;
  if (IsLeagueBoosterRunning(state, now) && state->active_tier_index() >= index) return state->active_tier_index();
  return index;
}

}  // namespace

// False for null, which the callers rely on before dereferencing, and false at the exact moment of
// expiration.
bool IsLeagueBoosterRunning(const LeagueBoosterState* state, const Timestamp& now) {
  return state != nullptr && state->expiration() > now;
}

LeagueBoosterRequest GetLeagueBoosterGrantRequest(const Grant& grant) {
  return {grant.grant_amount(), grant.expiring_seconds(), true, false};
}

std::variant<LeagueBoosterActivation, std::string> PlanLeagueBoosterActivation(
    const EntityTemplate& feature, const LeagueBoosterState* state, const Timestamp& now,
    const LeagueBoosterRequest& request, const IRequirementCheck& requirements, std::int32_t coinsHeld) {
  const ComponentSet& components = feature.components();
  if (!components.has_feature()) return std::string("cannot activate league booster, not a feature");
  if (!components.has_league_booster()) return std::string("cannot activate league booster, no tuning");
  if (!requirements.Passes(components.feature().requirements().unlock())) {
    return std::string("cannot activate league booster, feature not unlocked");
  }
  const LeagueBoosterComponent& booster = components.league_booster();
  const int index = ChosenTierIndex(booster, state, now, request.explicitTier);
  if (index < 0 || index >= booster.tiers_size()) {
    return std::string("cannot activate league booster, tier index out of bounds");
  }
  const LeagueBooster& tier = booster.tiers(index);

  LeagueBoosterActivation activation;
  activation.tierIndex = index;
  // Coins are needed unless the request is free or a video was watched for a tier that accepts
  // one; a watched video does not help on other tiers.
  if (!request.free && !(tier.can_activate_rv() && request.watchedVideo)) {
    if (coinsHeld < tier.coin_cost()) {
      return "cannot activate league booster tier " + std::to_string(index) + " not enough coins";
    }
    activation.coinCost = tier.coin_cost();
  }
  const std::int32_t duration =
      request.explicitDurationSeconds >= 1 ? request.explicitDurationSeconds : tier.duration_seconds();
  // Counted from now and not from the old expiration, so time left on a running booster is not
  // added.
  activation.expiration = now + TimeUtil::SecondsToDuration(duration);
  activation.multiplierPercent = tier.multiplier_percent();
  return activation;
}

// Replaces the previous booster entirely. The plan's `coinCost` is not charged here.
void ApplyLeagueBoosterActivation(LeagueBoosterState& state, const LeagueBoosterActivation& activation) {
  *state.mutable_expiration() = activation.expiration;
  state.set_active_tier_index(activation.tierIndex);
  state.set_multiplier_percent(activation.multiplierPercent);
}

std::int32_t GetBoostedLeaguePoints(const LeagueBoosterState* state, const Timestamp& now, std::int32_t points) {
  if (!IsLeagueBoosterRunning(state, now) || state->multiplier_percent() <= 0) return points;
  const float factor = static_cast<float>(state->multiplier_percent() + 100) / 100.0f;
  // With the default rounding mode, halves go to the even neighbour: at 25 percent, 50 points make
  // 62.5 and give 62, while 30 make 37.5 and give 38.
  return static_cast<std::int32_t>(std::nearbyint(factor * static_cast<float>(points)));
}

std::vector<LeagueBoosterTierState> GetLeagueBoosterTierStates(const LeagueBoosterComponent& booster,
                                                               const LeagueBoosterState* state, const Timestamp& now) {
  // With -1 for no running booster, tier 0 becomes Buy and the rest Lock. With index 1 active,
  // four tiers read Inactive, Active, Buy, Lock.
  const int active = IsLeagueBoosterRunning(state, now) ? state->active_tier_index() : -1;
  std::vector<LeagueBoosterTierState> states;
  for (int tier = 0; tier < booster.tiers_size(); ++tier) {
    if (tier < active) {
      states.push_back(LeagueBoosterTierState::Inactive);
    } else if (tier == active) {
      states.push_back(LeagueBoosterTierState::Active);
    } else {
      states.push_back(tier == active + 1 ? LeagueBoosterTierState::Buy : LeagueBoosterTierState::Lock);
    }
  }
  return states;
}

// Reads the tier below `tierIndex`, so the valid range is 1 up to and including the tier count;
// outside it the answer is 0.
std::int32_t GetLockedTierBoostPercent(const LeagueBoosterComponent& booster, int tierIndex) {
  if (tierIndex <= 0 || tierIndex > booster.tiers_size()) return 0;
  return booster.tiers(tierIndex - 1).multiplier_percent();
}

// Whole units, with the remainder dropped: 1800 seconds give 30 minutes, 5400 give 1 hour and 7200
// give 2 hours.
LeagueBoosterDuration GetLeagueBoosterDuration(const LeagueBooster& tier) {
  const std::int32_t seconds = tier.duration_seconds();
  if (seconds < SecondsPerHour) return {seconds / SecondsPerMinute, "minutes"};
  const std::int32_t hours = seconds / SecondsPerHour;
  return {hours, hours < 2 ? "hour" : "hours"};
}

std::string GetLeagueBoosterRewardName(const LeagueBooster& tier) {
  return "league_boost_" + std::to_string(tier.multiplier_percent()) + "_pct";
}

}  // namespace game
