#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/time/DateTime.h"
#include "game/competitions/tuning_events.pb.h"
#include "game/player/player_resources.pb.h"
#include "game/templates/content.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// The booster's state rules (running, setting a tier, boosting points) are in
// LeagueBoosterState.h; these read the tuning around them.

// How an activation is asked for: by the booster dialog (paid or watched) or by
// a league-booster grant (free).
struct LeagueBoosterRequest {
  // Counted from 1; 0 or less takes the automatic tier (the next one while a
  // booster runs, capped at the last, else the first). Never lowers a running
  // booster's tier.
  std::int32_t explicitTier = 0;
  // From 1 second up it replaces the tier's own duration.
  std::int32_t explicitDurationSeconds = 0;
  bool free = false;
  bool watchedVideo = false;
};
// A `LeagueBoosterGrant`: `grant_amount` is the tier, `expiring_seconds` the duration.
LeagueBoosterRequest GetLeagueBoosterGrantRequest(const Grant& grant);

// What a successful activation does: ActivateLeagueBooster with that tier and
// duration, after charging the coins.
struct LeagueBoosterActivation {
  std::int32_t tierIndex = 0;
  // Coins spent under the grant context LeagueBooster; 0 for a free activation.
  std::int32_t coinCost = 0;
  // 0: the tier's own duration.
  std::int32_t durationSeconds = 0;
};
// The activation command on the booster's feature template. A failure returns
// its error text, a tier past the ladder included, and changes nothing.
std::variant<LeagueBoosterActivation, std::string> PlanLeagueBoosterActivation(
    const EntityTemplate& feature, const LeagueBoosterState* state, Vevidu::Common::DateTime now,
    const LeagueBoosterRequest& request, const RequirementCheck& requirements, std::int32_t coinsHeld);

// The rows of the booster dialog, one per tier.
enum class LeagueBoosterTierState { Buy, Lock, Inactive, Active };
std::vector<LeagueBoosterTierState> GetLeagueBoosterTierStates(const LeagueBoosterComponent& booster,
                                                               const LeagueBoosterState* state,
                                                               Vevidu::Common::DateTime now);
// A locked row's {boost}: the previous tier's percentage, 0 for the first tier.
std::int32_t GetLockedTierBoostPercent(const LeagueBoosterComponent& booster, int tierIndex);

// A tier's duration as its row shows it: whole minutes under an hour, else
// whole hours, with the text key of the unit ("minutes", "hour", "hours").
struct LeagueBoosterDuration {
  std::int32_t amount = 0;
  std::string unitKey;
};
LeagueBoosterDuration GetLeagueBoosterDuration(const LeagueBooster& tier);

// The reward name of the tier's rewarded video, "league_boost_50_pct".
std::string GetLeagueBoosterRewardName(const LeagueBooster& tier);

}  // namespace game
