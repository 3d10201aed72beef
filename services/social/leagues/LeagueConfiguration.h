#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/Json.h"
#include "services/social/events/EventRewardStructure.h"

namespace Vevidu::Services::Social {

// One league of the ladder: the sizes of a division's promotion, stay and
// demotion zones, its bonus and tint, and the season-end rewards by position.
struct LeagueTier {
  std::string Id;
  std::int32_t StayCount = 0;
  std::int32_t PromotionCount = 0;
  std::int32_t DemotionCount = 0;
  // A fraction: 0.25 is a 25 % bonus.
  float BonusRewardPercentage = 0;
  // HTML colour text; text that is no colour leaves the row untinted.
  std::string TintColor;
  std::optional<EventRewardStructure> RewardStructure;

  // The places of one division; a single count may be negative as long as
  // the sum is at least 1. Summed in 64 bits so that no count wraps it.
  std::int64_t TotalSize() const { return std::int64_t{StayCount} + PromotionCount + DemotionCount; }

  // False, with the reason logged, for a tier without id, places or rewards.
  bool BaseParse(const Common::JsonValue& dict);
  Common::JsonValue ToJsonDictionary() const;
};

// The league points one named game action earns.
struct LeagueScoringAction {
  std::string ScoringName;
  std::int32_t ScoringAmount = 0;
  std::string IconName;
  bool HideInActionList = false;

  bool Parse(const Common::JsonValue& dict);
  Common::JsonValue ToJsonDictionary() const;
};

// The service's description of leagues (the "League" block of the initial
// reply): the season clock, the ladder of tiers from the lowest up, and the
// scoring table. A rejected tier or action rejects the whole block.
struct LeagueConfiguration {
  // Carried and written back; leagues run for any block that parses.
  bool Enabled = false;
  std::int64_t RecurSeconds = 0;
  // Start of season 1, Unix seconds.
  std::int64_t RecurBaseTime = 0;
  std::vector<LeagueTier> Tiers;
  // Read from and written to "Actions".
  std::vector<LeagueScoringAction> ScoringActions;

  // Fills a fresh configuration; false, with the reason logged, at the first fault.
  bool BaseParse(const Common::JsonValue& data);
  Common::JsonValue ToJsonDictionary() const;
};

}  // namespace Vevidu::Services::Social
