/*
 * Reads the settings of the build or run from environment variables. The named getters supply just
 * the suffix and leave the lookup to Setting; nothing is cached, so each call reads the
 * environment anew.
 */
#include "app/core/GameConstants.h"

#include <cstdlib>

namespace Vevidu::Game {

// Setting("SUPPORT_EMAIL") reads PELLMORA_SUPPORT_EMAIL. The name must not be null, since it is
// appended to a string.
std::string GameConstants::Setting(const char* name) {
  const char* value = std::getenv((std::string("PELLMORA_") + name).c_str());
  // The value is copied because getenv points into storage that a later change of the environment
  // may alter. A variable set to nothing and one that is unset both give an empty string.
  return value != nullptr ? std::string(value) : std::string();
}

std::string GameConstants::CompanyWebsiteUrl() { return Setting("COMPANY_WEBSITE_URL"); }
std::string GameConstants::IOSAppUrl() { return Setting("IOS_APP_URL"); }
std::string GameConstants::AndroidAppUrl() { return Setting("ANDROID_APP_URL"); }
std::string GameConstants::SupportEmail() { return Setting("SUPPORT_EMAIL"); }
std::string GameConstants::PrivacyPolicyUrl() { return Setting("PRIVACY_POLICY_URL"); }
std::string GameConstants::TermsOfUseUrl() { return Setting("TERMS_OF_USE_URL"); }
std::string GameConstants::CancelSubscriptionHelpUrl() { return Setting("CANCEL_SUBSCRIPTION_HELP_URL"); }
std::string GameConstants::AdjustIOSKey() { return Setting("ADJUST_IOS_KEY"); }
std::string GameConstants::AdjustAndroidKey() { return Setting("ADJUST_ANDROID_KEY"); }
std::string GameConstants::FacebookAppID() { return Setting("FACEBOOK_APP_ID"); }
std::string GameConstants::AmplitudeApiKey() { return Setting("AMPLITUDE_API_KEY"); }
std::string GameConstants::BugSnagApiToken() { return Setting("BUGSNAG_API_TOKEN"); }
std::string GameConstants::FacebookClientToken() { return Setting("FACEBOOK_CLIENT_TOKEN"); }
std::string GameConstants::FacebookNonceWord() { return Setting("FACEBOOK_NONCE_WORD"); }

}  // namespace Vevidu::Game
