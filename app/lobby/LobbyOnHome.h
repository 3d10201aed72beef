#pragma once

#include "engine/scene/Ref.h"

namespace Vevidu::Game {

class BaseScene;

// Shows the lobby once on each home scene that comes (a restart brings a new
// one), for a run that plays from the lobby rather than the home routing.
// Call Update after every frame.
class LobbyOnHome {
 public:
  void Update();

 private:
  Engine::Ref<BaseScene> shownOn_;
};

}  // namespace Vevidu::Game
