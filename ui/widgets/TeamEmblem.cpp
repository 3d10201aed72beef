/*
 * Shows a team's emblem through three overloads that narrow down to one: a player id is resolved
 * to a profile, and a profile to a team id and emblem name. The overload taking those two values
 * drops the old icon, consults the team service and builds the new icon under the holder. Loads
 * can suspend, so code that touches members after a wait first checks that the widget still
 * exists.
 */
#include "ui/widgets/TeamEmblem.h"

#include <map>
#include <utility>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/view/IProfileManager.h"
#include "common/view/UIUtils.h"
#include "engine/scene/Node.h"
#include "player/ports/ITeamManager.h"

namespace Vevidu::Game {

Engine::Task<void> TeamEmblem::LoadEmblem(std::int64_t guildId, std::string teamEmblem) {
  const Engine::Ref<TeamEmblem> self(*this);
  if (loadedTeamIcon_) Engine::Object::Destroy(loadedTeamIcon_.Get());
  loadedTeamIcon_ = {};
  ITeamManager* teams = ServiceLocator::Teams();
  if (teams != nullptr) {
    // The own team's record is newer than any profile's copy of its emblem.
    if (const std::optional<TeamSummary> mine = teams->MyTeam(); mine && mine->TeamId == guildId)
      teamEmblem = mine->Emblem;
  }
  if (guildId > 0 && !teamEmblem.empty() && teams != nullptr && teams->Enabled() && teams->IsUnlocked() &&
      TeamIconHolder) {
    GetNode().SetActive(true);
    Engine::Node* created = co_await Common::UIUtils::LoadEmblem(teamEmblem, TeamIconHolder.Get());
    // The widget may be gone once the load resumes, so self is tested before the member is
    // written.
    if (self && created != nullptr) loadedTeamIcon_ = *created;
    co_return;
  }
  GetNode().SetActive(false);
}

Engine::Task<void> TeamEmblem::LoadEmblem(std::optional<Common::PlayerProfile> profile) {
  if (!profile) {
    GetNode().SetActive(false);
    co_return;
  }
  co_await LoadEmblem(profile->GuildId, profile->GuildEmblem);
}

Engine::Task<void> TeamEmblem::LoadEmblem(std::int64_t playerId) {
  const Engine::Ref<TeamEmblem> self(*this);
  std::optional<Common::PlayerProfile> profile;
  if (Common::IProfileManager* profiles = ServiceLocator::Profiles()) {
    std::vector<std::int64_t> ids{playerId};
    std::map<std::int64_t, Common::PlayerProfile> loaded = co_await profiles->LoadPlayerProfiles(std::move(ids));
    // An id missing from the result leaves the profile empty, and the profile overload then hides
    // the widget.
    if (auto found = loaded.find(playerId); found != loaded.end()) profile = std::move(found->second);
  }
  if (!self) co_return;
  co_await LoadEmblem(std::move(profile));
}

}  // namespace Vevidu::Game
