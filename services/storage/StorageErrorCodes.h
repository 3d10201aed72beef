#pragma once

#include <cstdint>

#include "services/accounts/ServiceErrorCodes.h"

namespace Vevidu::Services::Storage {

// The storage service's error codes: the common ones, the identity codes
// the service shares, and the client's own signed-URL checks.
struct StorageErrorCodes : Accounts::ServiceErrorCodes {
  static constexpr std::int32_t InvalidUserSessionToken = 1004;
  static constexpr std::int32_t ExpiredUserSessionToken = 1005;
  static constexpr std::int32_t UnknownUserAccountId = 1006;
  static constexpr std::int32_t DuplicateEmailError = 1100;
  static constexpr std::int32_t DuplicateDeviceKey = 1101;
  static constexpr std::int32_t NoEmailProvided = 1102;
  static constexpr std::int32_t NoEmailTemplateProvided = 1103;
  static constexpr std::int32_t NoPasswordProvided = 1104;
  static constexpr std::int32_t InvalidEmailProvided = 1105;
  static constexpr std::int32_t CredentialTypeAlreadyAttached = 1106;
  static constexpr std::int32_t DuplicateDeviceId = 1107;
  static constexpr std::int32_t UnknownEmail = 1108;
  static constexpr std::int32_t AccountBanned = 1109;
  static constexpr std::int32_t AccountSuspended = 1110;
  static constexpr std::int32_t AccountLocked = 1111;
  static constexpr std::int32_t AccountNotFound = 1112;
  static constexpr std::int32_t AccountRecoveryFailed = 1113;
  static constexpr std::int32_t UnknownSignedUrlInResponse = 2001;
  static constexpr std::int32_t MissingSignedUrl = 2002;
};

}  // namespace Vevidu::Services::Storage
