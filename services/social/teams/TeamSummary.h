#pragma once

#include <cstdint>
#include <string>

#include "common/Json.h"
#include "services/social/teams/TeamEnums.h"

namespace Vevidu::Services::Social {

// A team as search, recommendation and summary lists show it.
class TeamSummary {
 public:
  std::int64_t TeamId = 0;
  std::string TeamName;
  std::int32_t TeamMemberCount = 0;
  std::int32_t TeamMemberCapacity = 0;
  std::string TeamLanguage;
  std::string TeamCountry;
  TeamJoinPolicy JoinPolicy = TeamJoinPolicy::TeamPolicyOpen;
  std::int32_t TotalProgressionScore = 0;
  std::string TeamEmblem;
  bool IsNewbieGuild = false;
  std::int32_t WeeklyHelps = 0;
  std::int32_t MinLevel = 0;
  // The player's join request to this team awaits approval.
  bool IsAwaiting = false;

  // False, with an error line, at the first missing or negative required value.
  bool BaseParse(const Common::JsonValue& raw);
  std::string TeamNameWithoutSuffix() const;
  // The name up to its last "#"; the whole name without one.
  static std::string WithoutSuffix(const std::string& name);
};

}  // namespace Vevidu::Services::Social
