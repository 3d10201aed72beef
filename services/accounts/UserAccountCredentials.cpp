/*
 * Converts one credential between JSON and memory, and builds the localized line that describes
 * it. The type travels as its plain number in both directions and picks the text key when the line
 * is built.
 */
#include "services/accounts/UserAccountCredentials.h"

#include "common/DictionaryExtensions.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"

namespace Vevidu::Services::Accounts {

// A value outside the enumeration matches no case and falls out of the switch, so 9 gives "9".
std::string CredentialTypeName(UserAccountCredentialType type) {
  switch (type) {
    case UserAccountCredentialType::UnknownCredentialType: return "UnknownCredentialType";
    case UserAccountCredentialType::DeviceCredentials: return "DeviceCredentials";
    case UserAccountCredentialType::EmailCredentials: return "EmailCredentials";
    case UserAccountCredentialType::AppleCredentials: return "AppleCredentials";
    case UserAccountCredentialType::GoogleCredentials: return "GoogleCredentials";
    case UserAccountCredentialType::FacebookCredentials: return "FacebookCredentials";
  }
  return std::to_string(static_cast<std::int32_t>(type));
}

UserAccountCredentials UserAccountCredentials::Parse(const Common::JsonValue& map) {
  using Common::DictionaryExtensions;
  UserAccountCredentials credential;
  credential.CredentialId = DictionaryExtensions::SafeGetLong(map, "credentialId");
  credential.CredentialKey = DictionaryExtensions::SafeGetString(map, "credentialKey");
  credential.CredentialValue = DictionaryExtensions::SafeGetString(map, "credentialValue");
  credential.IsVerified = DictionaryExtensions::SafeGetBool(map, "verified");
  // The cast does no range check. The enumeration has a fixed 32-bit base, so an unlisted number
  // is held as it is and Serialize writes the same number back.
  credential.CredentialType =
      static_cast<UserAccountCredentialType>(DictionaryExtensions::SafeGetInt(map, "credentialType"));
  return credential;
}

// Because the value is left out, a credential loaded from this form has the default
// CredentialValue, while its key, which device recovery needs, survives.
Common::JsonValue UserAccountCredentials::Serialize() const {
  Common::JsonValue map = Common::JsonValue::object();
  map["credentialId"] = CredentialId;
  map["credentialKey"] = CredentialKey;
  map["verified"] = IsVerified;
  map["credentialType"] = static_cast<std::int32_t>(CredentialType);
  return map;
}

std::string UserAccountCredentials::GetAccountDescriptionText() const {
  std::string_view key = "account_login_info_unknown";
  // Device, unknown and unlisted types keep the "unknown" key set above.
  switch (CredentialType) {
    case UserAccountCredentialType::EmailCredentials: key = "account_login_info_email"; break;
    case UserAccountCredentialType::AppleCredentials: key = "account_login_info_apple"; break;
    case UserAccountCredentialType::GoogleCredentials: key = "account_login_info_google"; break;
    case UserAccountCredentialType::FacebookCredentials: key = "account_login_info_facebook"; break;
    default: break;
  }
  // All four substitutions are passed whichever text was picked, so a translation may use any of
  // them. The id is formatted by the current culture, so its text can differ between locales.
  return Common::Loc::alize(Common::Loc::GeneralSheet, key,
                            {{"credentialType", CredentialTypeName(CredentialType)},
                             {"credentialKey", CredentialKey},
                             {"credentialValue", CredentialValue},
                             {"credentialId", Common::CultureInfo::CurrentCulture().FormatN0(CredentialId)}});
}

}  // namespace Vevidu::Services::Accounts
