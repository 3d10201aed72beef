#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/view/PlayerProfile.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

// The emblem of a player's team beside a name. It hides itself when there is
// no team, no emblem, or the teams feature is off or locked. The player's own
// team always shows its newest emblem. Each load replaces the emblem before.
class TeamEmblem : public Engine::Component {
  ENGINE_COMPONENT(TeamEmblem)
  ENGINE_REFS(Engine::Component, TeamIconHolder, loadedTeamIcon_)
 public:
  Engine::Ref<Engine::Node> TeamIconHolder;

  Engine::Task<void> LoadEmblem(std::int64_t guildId, std::string teamEmblem);
  // No profile hides the widget.
  Engine::Task<void> LoadEmblem(std::optional<Common::PlayerProfile> profile);
  // Loads that player's profile first; one that cannot be had hides the widget.
  Engine::Task<void> LoadEmblem(std::int64_t playerId);

  Engine::Node* LoadedTeamIcon() const { return loadedTeamIcon_.Get(); }

 private:
  Engine::Ref<Engine::Node> loadedTeamIcon_;
};

}  // namespace Vevidu::Game
