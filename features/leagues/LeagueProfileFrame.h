#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Common {
struct PlayerProfile;
}

namespace Vevidu::Game {

// The tier's frame around a profile picture, with the tier's stars. Nothing
// of it shows while the leagues are locked, for a player in no tier, or when
// the caller turns it off; at most the stars named after the tier show.
class LeagueProfileFrame : public Engine::Component {
  ENGINE_COMPONENT(LeagueProfileFrame)
  ENGINE_REFS(Component, Sprite, Stars)
 public:
  static constexpr const char* FrameFolder = "UI/Leagues/ProfileFrames/";

  // A bot is framed in the player's own tier: the league puts bots in the player's division.
  void Render(const Common::PlayerProfile* profile);
  void Render(const std::string& leagueName, bool forceDisable);
  Engine::Task<void> SetFrame(std::string leagueName);

  Engine::Ref<Engine::Image> Sprite;
  // Each named after the tier id it belongs to.
  std::vector<Engine::Ref<Engine::Node>> Stars;
};

}  // namespace Vevidu::Game
