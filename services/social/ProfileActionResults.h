#pragma once

#include <cstdint>
#include <memory>

#include "services/social/PlayerProfile.h"

namespace Vevidu::Services::Social {

// The outcome of a profile action: on success the player's new own profile,
// which the profile manager has already made current.
struct ProfileActionResult {
  bool Successful = false;
  std::int32_t ErrorCode = 0;
  std::shared_ptr<PlayerProfile> Me;
};

using UpdateScreenNameResult = ProfileActionResult;
using UpdateFollowingResult = ProfileActionResult;
using ClaimInstallAttributionResult = ProfileActionResult;

}  // namespace Vevidu::Services::Social
