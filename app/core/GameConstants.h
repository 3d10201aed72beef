#pragma once

#include <cstdint>
#include <string>

#include "player/rules/BuildConstants.h"

namespace Vevidu::Game {

// The constants of the build. Store pages, web and mail addresses and the
// outside SDKs' keys and tokens are not in source: they are settings of the
// build or the run, read from the environment variable "PELLMORA_" followed
// by the constant's name ("PELLMORA_ANDROID_APP_URL"), empty when unset, and
// only passed on to what needs them, never logged. Those the player model
// names, and whether this is a release build, come from BuildConstants.
class GameConstants : public BuildConstants {
 public:
  static constexpr bool SocialOffline = false;
  static constexpr bool CompressSocialCalls = true;
  static constexpr bool LoadETFromZipInEditor = false;
  // Whether ads run: the service discovery's "adsEnabled" sets it at each
  // boot; on until then and without one.
  static inline bool AreAdsEnabled = true;
  static constexpr std::int32_t ConfirmEmailTemplateId = 1;
  static constexpr std::int32_t DefaultAppReviewVersion = 3;
  static constexpr std::int32_t DefaultSuspendReloadSeconds = 900;
  static constexpr const char* AppName = "pellmora";
  static constexpr std::int32_t AppId = 122;
  // The web host of shared invite addresses: host, application id, "/", link id, source letter.
  static constexpr const char* InviteShareHost = "https://invite.pellmora.example/";
  static constexpr const char* AppDisplayName = "Pellmora";
  static constexpr const char* CompanyName = "Kestrow";
  static constexpr const char* IOSBundleName = "com.kestrow.pellmora";
  static constexpr const char* AndroidBundleName = "com.kestrow.pellmora";
  static constexpr std::int32_t CompanyID = 1;
  static constexpr const char* ForumUrl = "";
  static constexpr const char* EnvName = "prod";
  static constexpr std::int32_t ProductId = 45;
  static constexpr bool IsSimulatorBuild = false;

  // Build or run settings (see the class comment).
  static std::string CompanyWebsiteUrl();
  static std::string IOSAppUrl();
  static std::string AndroidAppUrl();
  static std::string SupportEmail();
  // The maker's pages that the subscription dialogs link to.
  static std::string PrivacyPolicyUrl();
  static std::string TermsOfUseUrl();
  static std::string CancelSubscriptionHelpUrl();
  static std::string AdjustIOSKey();
  static std::string AdjustAndroidKey();
  static std::string FacebookAppID();
  static std::string AmplitudeApiKey();
  static std::string BugSnagApiToken();
  static std::string FacebookClientToken();
  // The fixed word of the limited Facebook login's nonce.
  static std::string FacebookNonceWord();

  // The setting "PELLMORA_<name>", empty when unset.
  static std::string Setting(const char* name);
};

}  // namespace Vevidu::Game
