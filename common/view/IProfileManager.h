#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/view/PlayerProfile.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"

namespace Vevidu::Common {

// The social profile manager as the picture loaders and player cards see it. The social
// subsystem's manager implements it and installs itself in the service locator.
class IProfileManager {
 public:
  virtual ~IProfileManager() = default;
  // The profiles of those players that could be had, by id; may be empty.
  // Without the social service's lookups only the local player's own.
  virtual Engine::Task<std::map<std::int64_t, PlayerProfile>> LoadPlayerProfiles(std::vector<std::int64_t> playerIds) {
    std::map<std::int64_t, PlayerProfile> found;
    for (const std::int64_t id : playerIds) {
      if (id == Me().PlayerId) found.emplace(id, Me());
    }
    co_return found;
  }

  // Canned avatar names the player may choose, in order; may be empty.
  virtual std::vector<std::string> AvailableProfileImages() const = 0;
  // The local player's own profile.
  virtual const PlayerProfile& Me() const = 0;
  // Player ids whose photos the local player reported (from the player record).
  virtual std::vector<std::int64_t> ReportedProfilePictures() const = 0;
  // A signed download URL of that player's uploaded photo; none when storage fails.
  virtual Engine::Task<std::optional<std::string>> GetCustomProfilePictureUrl(std::int64_t playerId) = 0;
  // The cached profile of that player; none when it is not cached. No request is made.
  virtual std::optional<PlayerProfile> GetCachedProfile(std::int64_t /*playerId*/) const { return std::nullopt; }
  // Raised after the local player's profile was replaced; null for a manager whose profile never changes.
  virtual Engine::Signal<const PlayerProfile&>* MyProfileUpdated() { return nullptr; }
};

}  // namespace Vevidu::Common
