#pragma once

#include <cstdint>

#include "services/accounts/ServiceErrorCodes.h"

namespace Vevidu::Services::Accounts {

// The identity service's codes. All from 1004 on come from the service,
// except 1113, which the identify flow also gives when no credential can
// recover the remembered account.
struct UserAccountErrorCodes : ServiceErrorCodes {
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
  // Also a wrong password: the service does not tell the two apart.
  static constexpr std::int32_t UnknownEmail = 1108;
  static constexpr std::int32_t AccountBanned = 1109;
  static constexpr std::int32_t AccountSuspended = 1110;
  static constexpr std::int32_t AccountLocked = 1111;
  static constexpr std::int32_t AccountNotFound = 1112;
  static constexpr std::int32_t AccountRecoveryFailed = 1113;
  static constexpr std::int32_t AccountDeleted = 1114;
};

}  // namespace Vevidu::Services::Accounts
