#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/view/PlayerProfile.h"
#include "engine/core/Task.h"

namespace Vevidu::Common {

// The social profile manager as the picture loaders see it. The social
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
};

}  // namespace Vevidu::Common
