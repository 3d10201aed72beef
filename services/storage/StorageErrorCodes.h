#pragma once

#include <cstdint>

#include "services/accounts/UserAccountErrorCodes.h"

namespace Vevidu::Services::Storage {

// The storage service's error codes: the identity codes the service shares,
// and the client's own signed-URL checks.
struct StorageErrorCodes : Accounts::UserAccountErrorCodes {
  static constexpr std::int32_t UnknownSignedUrlInResponse = 2001;
  static constexpr std::int32_t MissingSignedUrl = 2002;
};

}  // namespace Vevidu::Services::Storage
