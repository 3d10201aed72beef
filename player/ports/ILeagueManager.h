#pragma once

#include <string>

namespace Vevidu::Game {

// The social service's league client, as far as requirements read it. The
// social subsystem implements it.
class ILeagueManager {
 public:
  virtual ~ILeagueManager() = default;
  // Whether leagues are enabled for this player.
  virtual bool IsEnabled() const = 0;
  // The name of the player's current league tier.
  virtual std::string CurrentLeague() const = 0;
};

}  // namespace Vevidu::Game
