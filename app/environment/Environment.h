#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/environment/EnvironmentType.h"
#include "engine/core/Logger.h"
#include "player/Environment.h"
#include "services/discovery/discovery.pb.h"

namespace Vevidu::Game::Shell {

// What this build is and what device it runs on: the environment file's
// version lines, the deployment settings (services host, the certificate
// authority the HTTP client trusts, the environment name, the app id and the
// integrity constants), what discovery tells (content host, newest version)
// and the device's facts. Its base is the view the player model reads, so
// installing it makes both current. The secrets come from the settings file
// and never reach a log line.
class Environment : public Vevidu::Game::Environment {
 public:
  static constexpr std::string_view PlatformUnknown = "unknown";
  static constexpr std::string_view PlatformAndroid = "android";
  static constexpr std::string_view EnvironmentNameLocal = "local";
  static constexpr std::string_view EnvironmentNameDev = "dev";
  static constexpr std::string_view EnvironmentNameProd = "prod";
  static constexpr int DefaultSuspendReloadSeconds = 900;
  static constexpr int DefaultAppReviewVersion = 3;
  static constexpr int AndroidVersionNougatMin = 24;
  static constexpr int AndroidVersionNougatMax = 25;

  // Deployment settings, one key "=" value a line.
  struct Settings {
    std::string ServicesBaseUrl;                             // "services_url": https only
    std::string CertificateAuthorityFile;                    // "ca_file": empty trusts the system's store
    std::string EnvName = std::string(EnvironmentNameProd);  // "env_name"
    std::int64_t AppId = 0;                                  // "app_id"
    std::string VediVaraSessionId;                           // "session_id": 32 lower-case hex digits
    std::string XCodeBuildVersion;                           // "xcode_build_version": 8-4-4-4-12 lower-case hex
    std::string SaveCipherSaltHex;                           // "save_cipher_salt": 26 hex digits
    // The sign-in stand-ins of a desktop build: the key their tokens are signed
    // with (the local services check them with it), the file of the local
    // sign-in users, and the Facebook user (decimal id) a Facebook login
    // answers with; without it a login is cancelled.
    std::string SignInSigningKey;   // "signin_key"
    std::string SignInUsersFile;    // "signin_users"
    std::string FacebookLoginUser;  // "facebook_user": decimal digits
    std::string AdMediationKey;     // "ad_mediation_key": the ad SDK's account key
    std::string StoreReceiptKey;    // "store_receipt_key": signs the store stand-in's receipts; none: no store
    bool SimulatedStore = false;    // "simulated_store": "true" sells through the developer's confirm dialog

    // Faults (std::invalid_argument) naming the key, never the value, of a
    // setting that is malformed; an unknown key is ignored.
    static Settings Parse(std::string_view text);
  };

  // The environment file's lines and the settings; faults as `Parse` and
  // `ParseLine` do. Does not install it.
  static Environment Load(std::string_view environmentFile, Settings settings);

  void Parse(const std::vector<std::string>& lines);
  // A "version", "built_on" or "tw_version" line without "=" faults.
  void ParseLine(std::string_view line);
  void InferValues();

  static Environment* Current() { return current_; }
  // Makes this the environment of both the shell and the player model.
  static void SetCurrent(Environment* environment);

  const Settings& GetSettings() const { return settings_; }
  const std::string& EnvironmentName() const { return settings_.EnvName; }
  std::int64_t AppId() const { return settings_.AppId; }
  EnvironmentType Type() const { return type_; }
  Engine::LogLevel MinLogLevel() const { return minLogLevel_; }
  bool IsProduction() const { return type_ == EnvironmentType::Production; }
  bool IsDebugEnabled() const { return !IsProduction(); }
  static bool Local() { return current_ && current_->type_ == EnvironmentType::Local; }

  // None when the file had no "version" line.
  const std::optional<game::ApplicationVersion>& GetAppVersion() const { return appVersion_; }
  const std::string& BuiltOnString() const { return builtOn_; }
  const std::string& TallowinVersion() const { return tallowinVersion_; }

  // Set by discovery once its gates pass; null before.
  const Services::Discovery::GlobalConfiguration* Configuration() const {
    return configuration_ ? &*configuration_ : nullptr;
  }
  void SetConfiguration(Services::Discovery::GlobalConfiguration configuration);
  const std::optional<game::ApplicationVersion>& LatestVersion() const { return latestVersion_; }
  void SetLatestVersion(std::optional<game::ApplicationVersion> version) { latestVersion_ = std::move(version); }
  bool NewVersionIsAvailable() const { return newVersionIsAvailable_; }
  void SetNewVersionIsAvailable(bool available) { newVersionIsAvailable_ = available; }
  // True unless both versions are known and the app is not newer than the latest.
  bool IsReviewableBuild() const;

  // "https://" + the content host + "/Assets"; faults (std::logic_error) before discovery set the configuration.
  std::string AssetBasePath() const;
  // The base of every content download: AssetBasePath + "/" + env + "/" + platform + "/".
  std::string AssetPath() const;

  // A two-letter upper-case code of the device's language; "EN" for any language not known.
  static std::string DeviceLanguageApproximate(std::string_view isoLanguage);
  std::string DeviceLanguageApproximate() const;

  // Fixed build switches.
  static constexpr bool AutoConfirmSocialNetworkConflict = true;
  static constexpr bool SaveAsJSON = true;
  static constexpr bool DoAppReview = true;
  static constexpr bool ShowSplashPage = true;
  static std::vector<std::string> FacebookTokenPermissions() { return {"public_profile", "user_friends", "email"}; }
  // The remote setting "suspend_reload_seconds"; the build's default before
  // the remote configuration is there or without the setting.
  static int SuspendReloadSeconds();

  // The Android API level, read once.
  int AndroidVersion() const;
  bool IsAboveAndroidNougat() const { return AndroidVersion() > AndroidVersionNougatMax; }
  bool IsAndroidNougatOrBelow() const { return AndroidVersion() < AndroidVersionNougatMax + 1; }
  bool IsAndroidNougat() const {
    return AndroidVersion() >= AndroidVersionNougatMin && AndroidVersion() <= AndroidVersionNougatMax;
  }
  // The device locale ("en-US" when the device names none), read once.
  const std::string& SystemLocale() const;
  // The advertising id, or the device's identifier when the platform gives none.
  std::string AdvertisingId() const;

  // The remote setting "rate_app_version", else the build's default.
  static int RateAppVersion();

  bool AdTestMode() const { return adTestModeOverride_.value_or(adTestMode_); }
  void ToggleAdTestModeOverride() { adTestModeOverride_ = !AdTestMode(); }
  bool DoSimulatedAds() const { return adTestModeOverride_.value_or(!IsProduction()); }

  bool ComplianceDebugGeographyTestDevicesEnabled() const {
    return complianceDebugGeographyOverride_.value_or(!IsProduction());
  }
  void ToggleComplianceDebugGeographyTestDevicesEnabledOverride() {
    complianceDebugGeographyOverride_ = !ComplianceDebugGeographyTestDevicesEnabled();
  }

  // The cloud blobs of the player's save states.
  static std::vector<std::string> SaveStateBlobNames() { return {MainPlayerStateBlobName()}; }
  // The identity service's per-account overrides, as received, and the two
  // log switches read from them.
  std::string RawOverrides;
  bool UnsampleLogs = false;
  bool LogToTraceService = false;
  // Where the discovery service placed this device, as the log form sends
  // it; none until discovery answered with geo data.
  struct GeoData {
    std::string Ip;
    std::string Country;
    std::string City;
  };
  std::optional<GeoData> Geo;

 private:
  Settings settings_;
  EnvironmentType type_ = EnvironmentType::Unknown;
  Engine::LogLevel minLogLevel_ = Engine::LogLevel::Trace;
  std::optional<game::ApplicationVersion> appVersion_;
  std::string builtOn_;
  std::string tallowinVersion_ = "Unknown";
  std::optional<Services::Discovery::GlobalConfiguration> configuration_;
  std::optional<game::ApplicationVersion> latestVersion_;
  bool newVersionIsAvailable_ = false;
  bool adTestMode_ = false;
  std::optional<bool> adTestModeOverride_;
  std::optional<bool> complianceDebugGeographyOverride_;
  mutable std::optional<int> androidVersion_;
  mutable std::optional<std::string> systemLocale_;

  static Environment* current_;
};

}  // namespace Vevidu::Game::Shell
