/*
 * Builds a team from the service's JSON and answers questions about its roster. Team::BaseParse
 * checks the required keys in turn and passes itself to the join requests and members, which keep
 * a pointer back to it. The lists are appended to and not cleared first, so a parse needs a fresh
 * Team, and a failed parse leaves behind what it had read. Lookups by player id then walk the
 * roster.
 */
#include "services/social/teams/Team.h"

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"
#include "services/social/teams/TeamSummary.h"

namespace Vevidu::Services::Social {
namespace {

using Common::DictionaryExtensions;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.Team"); }

bool Fail(const char* message) {
  Log().Error(message);
  return false;
}

}  // namespace

bool TeamMember::BaseParse(const Common::JsonValue& raw, const Team& team) {
  ContainingTeam = &team;
  PlayerId = DictionaryExtensions::SafeGetLong(raw, "PlayerId");
  if (PlayerId <= 0) return Fail("Failed to load player id for team member");
  const std::int32_t role = DictionaryExtensions::SafeGetInt(raw, "Role");
  if (role < 0) return Fail("Failed to load role for team member");
  JoinedOn = DictionaryExtensions::SafeGetLong(raw, "JoinedOn");
  GameSpecificData = DictionaryExtensions::SafeGetString(raw, "GameSpecificData");
  // A null list is no failure: the member just has no open requests.
  if (const Common::JsonValue* requests = DictionaryExtensions::SafeGetList(raw, "OutstandingRequests")) {
    for (const Common::JsonValue& entry : *requests) {
      if (!entry.is_object()) {
        Log().Error("Failed to parse request, was not an object");
        continue;
      }
      TeamMemberRequest request;
      if (request.BaseParse(entry)) OutstandingRequests.push_back(std::move(request));
    }
  }
  Role = static_cast<TeamRole>(role);
  return true;
}

TeamMemberRequest* TeamMember::GetTeamMemberRequest(const std::string& uniqueId) {
  // The returned pointer leads into the vector, so adding or removing requests can invalidate it.
  for (TeamMemberRequest& request : OutstandingRequests) {
    if (request.UniqueId == uniqueId) return &request;
  }
  return nullptr;
}

bool TeamJoinRequest::BaseParse(const Common::JsonValue& raw, const Team& team) {
  PlayerId = DictionaryExtensions::SafeGetLong(raw, "PlayerId");
  if (PlayerId < 0) return Fail("Failed to parse pending join request, had no player id");
  ContainingTeam = &team;
  return true;
}

bool TeamActionLogMessage::BaseParse(const Common::JsonValue& /*raw*/, const Team& team) {
  ContainingTeam = &team;
  return true;
}

bool Team::BaseParse(const Common::JsonValue& raw) {
  TeamId = DictionaryExtensions::SafeGetLong(raw, "TeamId");
  if (TeamId <= 0) return Fail("Failed to parse team, no team id was set");
  AppId = DictionaryExtensions::SafeGetLong(raw, "AppId");
  if (AppId <= 0) return Fail("Failed to parse team, no app id was set");
  Language = DictionaryExtensions::SafeGetString(raw, "Language");
  if (Language.empty()) return Fail("Failed to parse team - no language was provided");
  Country = DictionaryExtensions::SafeGetString(raw, "Country");
  TeamName = DictionaryExtensions::SafeGetString(raw, "TeamName");
  if (TeamName.empty()) return Fail("Failed to parse team - no team name was provided");
  Emblem = DictionaryExtensions::SafeGetString(raw, "Emblem");
  if (Emblem.empty()) return Fail("Failed to parse team - no emblem was provided");
  MinLevel = DictionaryExtensions::SafeGetInt(raw, "MinLevel");
  MaxCapacity = DictionaryExtensions::SafeGetInt(raw, "MaxCapacity");
  if (MaxCapacity < 1) return Fail("failed to parse team - no max capacity was provided");
  IsNewbieGuild = DictionaryExtensions::SafeGetBool(raw, "NewbieGuild");
  const std::int32_t policy = DictionaryExtensions::SafeGetInt(raw, "JoinPolicy");
  if (policy < 0) return Fail("Failed to parse team, no join policy was set");
  if (const Common::JsonValue* pending = DictionaryExtensions::SafeGetList(raw, "PendingRequests")) {
    for (const Common::JsonValue& entry : *pending) {
      // A join request that is not an object refuses the whole team, while an object that fails
      // its own parse is only left out.
      if (!entry.is_object()) return false;
      TeamJoinRequest request;
      if (request.BaseParse(entry, *this)) PendingRequests.push_back(request);
    }
  }
  TotalProgressionScore = DictionaryExtensions::SafeGetInt(raw, "TotalProgressionScore");
  // The service's WeeklyRequestVolume is kept as RecentHelps and leaves again as WeeklyHelps in
  // ToSummary.
  RecentHelps = DictionaryExtensions::SafeGetInt(raw, "WeeklyRequestVolume");
  JoinPolicy = static_cast<TeamJoinPolicy>(policy);
  const Common::JsonValue* roster = DictionaryExtensions::SafeGetList(raw, "Roster");
  if (roster == nullptr) return Fail("Team was missing roster!");
  for (const Common::JsonValue& entry : *roster) {
    if (!entry.is_object()) return false;
    TeamMember member;
    // The failed member is still added below, so the roster keeps one entry per JSON entry: three
    // entries with one refused still give a TeamMemberCount of 3.
    if (!member.BaseParse(entry, *this)) Log().Error("Failed to parse a team member");
    Roster.push_back(std::move(member));
  }
  return true;
}

std::string Team::TeamNameWithoutSuffix() const { return TeamSummary::WithoutSuffix(TeamName); }

// A player who is not in the roster gets NotAMember. A member refused for a role of -1 already has
// its id, so it is found here and reported with the default role, Member.
TeamRole Team::GetRole(std::int64_t playerId) const {
  const TeamMember* member = GetMember(playerId);
  return member == nullptr ? TeamRole::NotAMember : member->Role;
}

// The first entry with the id wins. The pointer is good only while the roster vector stays
// unchanged.
TeamMember* Team::GetMember(std::int64_t playerId) {
  for (TeamMember& member : Roster) {
    if (member.PlayerId == playerId) return &member;
  }
  return nullptr;
}

// The cast picks the overload above, which only searches, so the lookup is written once; the
// return type puts const back.
const TeamMember* Team::GetMember(std::int64_t playerId) const { return const_cast<Team*>(this)->GetMember(playerId); }

TeamSummary Team::ToSummary() const {
  TeamSummary summary;
  summary.TeamId = TeamId;
  summary.JoinPolicy = JoinPolicy;
  summary.TeamName = TeamName;
  summary.MinLevel = MinLevel;
  summary.IsNewbieGuild = IsNewbieGuild;
  summary.TotalProgressionScore = TotalProgressionScore;
  summary.TeamCountry = Country;
  summary.TeamLanguage = Language;
  summary.TeamMemberCount = static_cast<std::int32_t>(Roster.size());
  summary.TeamMemberCapacity = MaxCapacity;
  summary.TeamEmblem = Emblem;
  summary.WeeklyHelps = RecentHelps;
  // Nothing in Team feeds this flag, so it is set here by hand.
  summary.IsAwaiting = false;
  return summary;
}

}  // namespace Vevidu::Services::Social
