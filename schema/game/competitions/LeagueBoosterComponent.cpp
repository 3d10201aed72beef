/*
 * Plans a league booster activation without carrying it out, and works out what the dialog shows
 * for each tier. PlanLeagueBoosterActivation checks the feature, settles the tier through
 * ChosenTierIndex and then the price, returning a plan or the first error met. Nothing here
 * changes the booster state or takes coins; that is left to the caller.
 */
#include "schema/game/competitions/LeagueBoosterComponent.h"

#include <algorithm>

#include "schema/game/competitions/LeagueBoosterState.h"

namespace game {
namespace {

using Vevidu::Common::DateTime;

constexpr std::int32_t SecondsPerMinute = 60;
constexpr std::int32_t SecondsPerHour = 3600;

// Unlike the state's tier choice, a tier past the ladder stays past it: the
// command refuses it rather than taking the last tier.
int ChosenTierIndex(const LeagueBoosterComponent& booster, const LeagueBoosterState* state, DateTime now,
                    std::int32_t explicitTier) {
  // `state` is read below only when this is true, so a player without any booster state takes the
  // other branches.
  const bool running = IsLeagueBoosterActive(state, now);
  if (explicitTier <= 0) return running ? std::min(state->active_tier_index() + 1, booster.tiers_size() - 1) : 0;
  const int index = explicitTier - 1;
  return running && state->active_tier_index() >= index ? state->active_tier_index() : index;
}

}  // namespace

LeagueBoosterRequest GetLeagueBoosterGrantRequest(const Grant& grant) {
  return {grant.grant_amount(), grant.expiring_seconds(), true, false};
}

std::variant<LeagueBoosterActivation, std::string> PlanLeagueBoosterActivation(
    const EntityTemplate& feature, const LeagueBoosterState* state, DateTime now, const LeagueBoosterRequest& request,
    const RequirementCheck& requirements, std::int32_t coinsHeld) {
  const ComponentSet& components = feature.components();
  if (!components.has_feature()) return std::string("cannot activate league booster, not a feature");
  if (!components.has_league_booster()) return std::string("cannot activate league booster, no tuning");
  if (!requirements.Passes(components.feature().requirements().unlock())) {
    return std::string("cannot activate league booster, feature not unlocked");
  }
  const LeagueBoosterComponent& booster = components.league_booster();
  const int index = ChosenTierIndex(booster, state, now, request.explicitTier);
  // Covers a tier past the ladder and an empty ladder alike: without tiers the automatic choice is
  // 0, or -1 while a booster runs.
  if (index < 0 || index >= booster.tiers_size()) {
    return std::string("cannot activate league booster, tier index out of bounds");
  }
  const LeagueBooster& tier = booster.tiers(index);

  LeagueBoosterActivation activation;
  activation.tierIndex = index;
  activation.durationSeconds = std::max(request.explicitDurationSeconds, 0);
  // A watched video pays only on a tier that allows it; elsewhere it is ignored and the coins are
  // required.
  if (!request.free && !(tier.can_activate_rv() && request.watchedVideo)) {
    if (coinsHeld < tier.coin_cost()) {
      return "cannot activate league booster tier " + std::to_string(index) + " not enough coins";
    }
    activation.coinCost = tier.coin_cost();
  }
  return activation;
}

std::vector<LeagueBoosterTierState> GetLeagueBoosterTierStates(const LeagueBoosterComponent& booster,
                                                               const LeagueBoosterState* state, DateTime now) {
  // With nothing running, -1 makes tier 0 the next one up, so the first row is for sale and the
  // rest are locked.
  const int active = IsLeagueBoosterActive(state, now) ? state->active_tier_index() : -1;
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

std::int32_t GetLockedTierBoostPercent(const LeagueBoosterComponent& booster, int tierIndex) {
  // An index equal to the number of tiers is still valid, because the tier before it is the one
  // read.
  if (tierIndex <= 0 || tierIndex > booster.tiers_size()) return 0;
  return booster.tiers(tierIndex - 1).multiplier_percent();
}

LeagueBoosterDuration GetLeagueBoosterDuration(const LeagueBooster& tier) {
  const std::int32_t seconds = tier.duration_seconds();
  // Both divisions round down: 59 seconds show as 0 minutes, and 5400 seconds as 1 hour.
  if (seconds < SecondsPerHour) return {seconds / SecondsPerMinute, "minutes"};
  const std::int32_t hours = seconds / SecondsPerHour;
  return {hours, hours < 2 ? "hour" : "hours"};
}

std::string GetLeagueBoosterRewardName(const LeagueBooster& tier) {
  return "league_boost_" + std::to_string(tier.multiplier_percent()) + "_pct";
}

}  // namespace game
