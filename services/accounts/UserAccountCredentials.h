#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/Json.h"
#include "common/time/DateTime.h"

namespace Vevidu::Services::Accounts {

enum class UserAccountCredentialType : std::int32_t {
  UnknownCredentialType = 0,
  DeviceCredentials = 1,
  EmailCredentials = 2,
  AppleCredentials = 3,
  GoogleCredentials = 4,
  FacebookCredentials = 5,
};

// "EmailCredentials"; the number in decimal for a value outside the enumeration.
std::string CredentialTypeName(UserAccountCredentialType type);

// One credential of a user account. Its secret part is kept in memory only:
// it is read from a reply but never written.
struct UserAccountCredentials {
  UserAccountCredentialType CredentialType = UserAccountCredentialType::UnknownCredentialType;
  // The e-mail address, the device credential's generated id, a social network's id.
  std::string CredentialKey;
  std::string CredentialValue;
  Common::DateTime CreatedOn;
  Common::DateTime LastUpdated;
  bool IsVerified = false;
  // The owner's id, set when the owning account is read.
  std::int64_t UserAccountId = 0;
  std::int64_t CredentialId = 0;

  // Lenient: a missing key or one of another kind gives the field's default.
  static UserAccountCredentials Parse(const Common::JsonValue& map);
  // Without the credential value.
  Common::JsonValue Serialize() const;

  // The General text of the credential's kind with its four substitutions.
  std::string GetAccountDescriptionText() const;
};

}  // namespace Vevidu::Services::Accounts
