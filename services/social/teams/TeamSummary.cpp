/*
 * Fills a team summary from one JSON object and strips the suffix from team names. BaseParse reads
 * key by key and leaves through Fail at the first required value that fails its check. Fields read
 * up to then keep their new values and later ones stay as they were, so use the summary only after
 * true.
 */
#include "services/social/teams/TeamSummary.h"

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {
namespace {

using Common::DictionaryExtensions;

bool Fail(const char* message) {
  Engine::Logger::Get("Vevidu.Services.Social.TeamSummary").Error(message);
  return false;
}

}  // namespace

bool TeamSummary::BaseParse(const Common::JsonValue& raw) {
  TeamId = DictionaryExtensions::SafeGetLong(raw, "TeamId");
  if (TeamId < 0) return Fail("Team summary missing team id");
  TeamName = DictionaryExtensions::SafeGetString(raw, "TeamName");
  if (TeamName.empty()) return Fail("Team summary missing team name");
  TeamMemberCount = DictionaryExtensions::SafeGetInt(raw, "MemberCount");
  if (TeamMemberCount < 0) return Fail("Team summary missing member count");
  TeamMemberCapacity = DictionaryExtensions::SafeGetInt(raw, "MemberCapacity");
  if (TeamMemberCapacity < 0) return Fail("Team summary missing member capacity");
  IsAwaiting = DictionaryExtensions::SafeGetBool(raw, "IsAwaiting");
  TeamLanguage = DictionaryExtensions::SafeGetString(raw, "TeamLanguage");
  if (TeamLanguage.empty()) return Fail("Team summary missing language");
  TeamEmblem = DictionaryExtensions::SafeGetString(raw, "TeamEmblem");
  if (TeamEmblem.empty()) return Fail("Team summary missing emblem");
  // A bool has no spare value to mark absence, so the key itself is looked for; its value is read
  // further down.
  if (!raw.contains("IsNewbie")) return Fail("Team missing newbie declaration");
  // Checked as a plain number before the cast, so a negative value leaves JoinPolicy as it was; 0
  // passes.
  const std::int32_t policy = DictionaryExtensions::SafeGetInt(raw, "TeamJoinPolicy");
  if (policy < 0) return Fail("Team missing join policy");
  JoinPolicy = static_cast<TeamJoinPolicy>(policy);
  WeeklyHelps = DictionaryExtensions::SafeGetInt(raw, "WeeklyRequestVolume");
  MinLevel = DictionaryExtensions::SafeGetInt(raw, "MinLevel");
  IsNewbieGuild = DictionaryExtensions::SafeGetBool(raw, "IsNewbie");
  TeamCountry = DictionaryExtensions::SafeGetString(raw, "TeamCountry");
  TotalProgressionScore = DictionaryExtensions::SafeGetInt(raw, "TotalProgressionScore");
  if (TotalProgressionScore < 0) return Fail("Team summary missing total progression score");
  return true;
}

std::string TeamSummary::TeamNameWithoutSuffix() const { return WithoutSuffix(TeamName); }

std::string TeamSummary::WithoutSuffix(const std::string& name) {
  // Searching from the end keeps an earlier "#": "A#B#7" gives "A#B", and "#7" gives an empty
  // name.
  const auto hash = name.rfind('#');
  return hash == std::string::npos ? name : name.substr(0, hash);
}

}  // namespace Vevidu::Services::Social
