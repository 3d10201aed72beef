#pragma once

#include <cstdint>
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
