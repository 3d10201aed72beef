#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/Json.h"
#include "game/templates/content_grants.pb.h"

namespace game {
class IEngagementModifier;
}

namespace Vevidu::Services::Social {

// One reward tier of an event or a league: the positions (or, for the
// threshold rewards of solo events, the score) that earn it, its icon and
// chest, and the grants it gives. Filled once by its parse.
struct EventRewardTier {
  // Index within its list; -1 for a tier parsed on its own.
  std::int32_t TierNum = -1;
  // Carried and written back; no logic reads it.
  std::int32_t ThresholdType = -1;
  // Ranked rewards: leaderboard positions from 0, both ends inclusive. Solo
  // threshold rewards: `EndThreshold` is the score that earns the tier.
  std::int32_t StartThreshold = -1;
  std::int32_t EndThreshold = -1;
  float StartPercentThreshold = -1;
  float EndPercentThreshold = -1;
  std::string IconPrefab;
  std::string RewardsRaw;
  bool HideQuantity = false;
  std::string ChestType = "wood";
  std::vector<game::Grant> Rewards;

  // False, with the reason logged, when any required part is missing or a
  // grant does not parse; the tier may then be partly filled.
  bool BaseParse(std::int32_t tierNum, const Common::JsonValue& raw);
  // The writer's form; `ChestType` and `TierNum` are not written.
  Common::JsonValue ToJsonDictionary() const;
  // Adds the "Rewards" object of the writer's form to `dictionary`.
  void LoadJsonDictionary(Common::JsonValue& dictionary) const;

 private:
  bool ParseRewards(const Common::JsonValue& rewards);
};

// The ordered reward tiers of an event, as received.
struct EventRewardStructure {
  std::vector<EventRewardTier> PrizeTiers;

  // An absent "Tiers" list gives no tiers; a non-object element or a tier
  // that fails fails the whole structure.
  bool BaseParse(const Common::JsonValue& raw);
  // The first tier whose position range holds `position`; null with none.
  const EventRewardTier* GetRewardForPosition(std::int32_t position) const;
  // The first tier whose start threshold, scaled by the player's engagement
  // modifier of `engagementModEtid` ("dau"), lies above `score`; the last tier
  // when none does; null without tiers. Without a modifier the thresholds count as they are.
  const EventRewardTier* GetNextRewardTier(std::int32_t score, std::int32_t engagementModEtid,
                                           const game::IEngagementModifier* engagement) const;
  Common::JsonValue ToJsonDictionary() const;
};

}  // namespace Vevidu::Services::Social
