#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileActionResults.h"
#include "services/social/teams/TeamSummary.h"

namespace Vevidu::Game {

// What the profile and player dialogs reach of the social layer, the match
// play and the teams. Each empty entry falls back to the running service
// from the service locator; tests set the entries they script.
struct ProfileServices {
  using Profiles = std::vector<std::shared_ptr<Services::Social::PlayerProfile>>;

  static ProfileServices& Hooks();

  // The current player's profile; null while the social layer is not up.
  std::function<std::shared_ptr<Services::Social::PlayerProfile>()> Me;
  std::function<std::vector<std::string>()> AvailableProfileImages;
  // An empty avatar sends none.
  std::function<Engine::Task<Services::Social::UpdateScreenNameResult>(std::string name, std::string avatar)>
      UpdateScreenName;
  std::function<Engine::Task<Profiles>(std::string term, std::int32_t count, std::int32_t offset)> SearchForPlayers;
  // Shows its own busy overlay and failure alert; whether the match opened.
  std::function<Engine::Task<bool>(std::shared_ptr<Services::Social::PlayerProfile> opponent, std::string source)>
      PlayMatchWithPlayer;
  std::function<bool(const Services::Social::PlayerProfile& profile)> IsOnline;
  std::function<Engine::Task<bool>()> OpenOwnTeam;
  // Null while the teams are not up.
  std::function<std::function<Engine::Task<std::optional<Services::Social::TeamSummary>>(std::int64_t teamId)>()>
      TeamSummaries;
  std::function<Engine::Task<bool>(const Services::Social::TeamSummary& summary)> OpenTeamInfo;

  // The entries above, each with its fallback when unset.
  std::shared_ptr<Services::Social::PlayerProfile> CurrentProfile() const;
  std::vector<std::string> ProfileImages() const;
  Engine::Task<Services::Social::UpdateScreenNameResult> ChangeScreenName(std::string name, std::string avatar) const;
  Engine::Task<Profiles> Search(std::string term, std::int32_t count, std::int32_t offset) const;
  Engine::Task<bool> PlayWith(std::shared_ptr<Services::Social::PlayerProfile> opponent, std::string source) const;
  bool Online(const Services::Social::PlayerProfile& profile) const;
  Engine::Task<bool> ShowOwnTeam() const;
  std::function<Engine::Task<std::optional<Services::Social::TeamSummary>>(std::int64_t teamId)> TeamLookup() const;
  Engine::Task<bool> ShowTeamInfo(const Services::Social::TeamSummary& summary) const;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
