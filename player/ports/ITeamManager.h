#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Vevidu::Game {

// The player's own team as the widgets read it.
struct TeamSummary {
  std::int64_t TeamId = 0;
  std::string Emblem;  // the emblem asset's name
  bool IsNewbieGuild = false;
};

// The teams subsystem as the UI widgets see it. Until that subsystem exists
// its slot in the service locator stays empty, which reads as teams off.
class ITeamManager {
 public:
  virtual ~ITeamManager() = default;
  // The player's own team; none when he has none.
  virtual std::optional<TeamSummary> MyTeam() const = 0;
  // The social team service is enabled.
  virtual bool Enabled() const = 0;
  // The teams feature is unlocked for the player.
  virtual bool IsUnlocked() const = 0;
};

}  // namespace Vevidu::Game
