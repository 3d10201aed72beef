#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/Json.h"
#include "services/social/teams/TeamEnums.h"
#include "services/social/teams/TeamMemberRequest.h"

namespace Vevidu::Services::Social {

class Team;
class TeamSummary;

// One roster entry of a team, with the member's open help requests.
class TeamMember {
 public:
  std::int64_t PlayerId = 0;
  TeamRole Role = TeamRole::Member;
  std::int64_t JoinedOn = 0;
  const Team* ContainingTeam = nullptr;
  std::string GameSpecificData;
  std::vector<TeamMemberRequest> OutstandingRequests;

  // False, with an error line, for a missing id or a negative role; the role
  // is stored last, so a refused member stays a plain member.
  bool BaseParse(const Common::JsonValue& raw, const Team& team);
  TeamMemberRequest* GetTeamMemberRequest(const std::string& uniqueId);
};

// A player asking to join a team that requires approval.
class TeamJoinRequest {
 public:
  std::int64_t PlayerId = 0;
  std::int64_t OccuredOn = 0;
  const Team* ContainingTeam = nullptr;

  bool BaseParse(const Common::JsonValue& raw, const Team& team);
};

// No reply carries action-log entries; the record is kept for the team's shape.
class TeamActionLogMessage {
 public:
  std::int64_t PlayerId = 0;
  std::string Message;
  std::int64_t OccuredOn = 0;
  std::string IP;
  const Team* ContainingTeam = nullptr;

  bool BaseParse(const Common::JsonValue& raw, const Team& team);
};

// The player's own team as the service last described it. Roster entries and
// join requests point back at their team, so a team is neither copied nor moved.
class Team {
 public:
  Team() = default;
  Team(const Team&) = delete;
  Team& operator=(const Team&) = delete;

  std::int64_t TeamId = 0;
  std::int64_t AppId = 0;
  std::string Country;
  std::string Language;
  std::string TeamName;
  std::string Emblem;
  std::int64_t CreatedOn = 0;
  std::int32_t MinLevel = 0;
  std::int32_t TotalProgressionScore = 0;
  std::int32_t RecentHelps = 0;
  std::vector<TeamMember> Roster;
  std::vector<TeamActionLogMessage> ActionLogs;
  bool IsNewbieGuild = false;
  TeamJoinPolicy JoinPolicy = TeamJoinPolicy::TeamPolicyOpen;
  std::vector<TeamJoinRequest> PendingRequests;
  std::int32_t MaxCapacity = 0;
  std::int64_t LastUpdated = 0;
  std::int64_t LastNameChanged = 0;

  // False, with an error line, at the first missing required key; a roster
  // entry that fails is kept with what it read, a join request that fails is dropped.
  bool BaseParse(const Common::JsonValue& raw);

  std::string TeamNameWithoutSuffix() const;
  TeamRole GetRole(std::int64_t playerId) const;
  TeamMember* GetMember(std::int64_t playerId);
  const TeamMember* GetMember(std::int64_t playerId) const;
  TeamSummary ToSummary() const;
};

}  // namespace Vevidu::Services::Social
