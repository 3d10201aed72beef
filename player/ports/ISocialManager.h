#pragma once

namespace Vevidu::Game {

class ILeagueManager;

// The social service's manager, as far as the player model reaches it. The
// social subsystem implements it.
class ISocialManager {
 public:
  virtual ~ISocialManager() = default;
  // The league client; null while there is none.
  virtual ILeagueManager* Leagues() = 0;
};

}  // namespace Vevidu::Game
