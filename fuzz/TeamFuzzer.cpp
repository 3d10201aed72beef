// Reads arbitrary text as the player's team, a team summary, the team
// configuration and a team-member state. Nothing may fault; a team that
// parses holds only members and join requests that point back at it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "common/Json.h"
#include "engine/core/Logger.h"
#include "services/social/teams/Team.h"
#include "services/social/teams/TeamConfiguration.h"
#include "services/social/teams/TeamMemberRequestState.h"
#include "services/social/teams/TeamSummary.h"

namespace Social = Vevidu::Services::Social;

// Reads one object four ways, each independent of the others: a refusal by the team or the summary
// is acceptable and the remaining readers still run, whereas the configuration and the member
// state must accept every object, even an empty one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Engine::Logger::EnableConsole(false);
    return true;
  }();
  (void)quiet;
  Vevidu::Common::JsonValue object;
  try {
    object = Vevidu::Common::Json::Deserialize(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
    return 0;
  }
  if (!object.is_object()) return 0;
  Social::Team team;
  if (team.BaseParse(object)) {
    if (team.TeamId <= 0 || team.AppId <= 0 || team.MaxCapacity < 1 || team.TeamName.empty()) std::abort();
    // Cast to a signed integer so that a negative number carried into the enum shows up.
    if (static_cast<std::int32_t>(team.JoinPolicy) < 0) std::abort();
    for (const Social::TeamMember& member : team.Roster) {
      // Compares addresses, not team ids: each member must point at this very object.
      if (member.ContainingTeam != &team || static_cast<std::int32_t>(member.Role) < 0) std::abort();
    }
    for (const Social::TeamJoinRequest& request : team.PendingRequests) {
      if (request.ContainingTeam != &team || request.PlayerId < 0) std::abort();
    }
    // The summary's count has to come from the roster as parsed, not from a separate number in the
    // input.
    if (team.ToSummary().TeamMemberCount != static_cast<std::int32_t>(team.Roster.size())) std::abort();
  }
  Social::TeamSummary summary;
  if (summary.BaseParse(object) && (summary.TeamId < 0 || summary.TeamLanguage.empty())) std::abort();
  Social::TeamConfiguration configuration;
  if (!configuration.BaseParse(object)) std::abort();
  for (const auto& [type, limits] : configuration.RequestConfigurations) {
    // The map's key repeats a field of its value, and the two must agree.
    if (limits.RequestType != type) std::abort();
  }
  Social::TeamMemberState state;
  if (!state.BaseParse(object)) std::abort();
  return 0;
}
