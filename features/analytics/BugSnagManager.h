#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Platform::Crash {
class BugSnagManager;
struct CrashReport;
}  // namespace Platform::Crash

namespace Vevidu::Game {

// The game's crash reporting over the crash reporter's SDK. Init reads the
// "BugSnag" section of the app resource "offline_instruments_config" once;
// only when it says "Enabled" does the SDK start, and only then do
// breadcrumbs and handled errors reach it. Every report it sends carries the
// player's account, geo-IP and locale context when those are known. The API
// key is a setting (it wins over the resource's) and never reaches a log.
// Main thread only.
class BugSnagManager {
 public:
  static constexpr const char* ConfigurationResource = "offline_instruments_config";

  struct Settings {
    // The crash-reporting service's key for this app; empty keeps the resource's.
    std::string ApiToken;
    bool IsReleaseBuild = false;
    // Whether the environment is production; none before there is one.
    std::function<std::optional<bool>()> IsProduction;
  };

  // What the discovery reply told of where the device is.
  struct GeoIp {
    std::string Country;
    std::string Ip;
    std::string City;
  };

  BugSnagManager(Platform::Crash::BugSnagManager& sdk, Settings settings);

  // The manager the shell installed, or null.
  static BugSnagManager* Installed();
  // "release" for a release build, else "staging" in production, else "dev".
  static std::string ReleaseStage(bool isReleaseBuild, std::optional<bool> isProduction);

  bool Init();
  bool IsEnabled() const { return isEnabled_; }
  const std::string& ApiToken() const { return apiToken_; }
  void LogBreadCrumb(const std::string& message);
  // The developer settings' test error.
  void Notify();
  // The SDK's before-send hook: false drops the report.
  bool AttachContext(Platform::Crash::CrashReport* report) const;

  void SetGeoIp(std::optional<GeoIp> geoIp) { geoIp_ = std::move(geoIp); }

 private:
  void ReadConfiguration();
  void StartSdk();

  Platform::Crash::BugSnagManager& sdk_;
  Settings settings_;
  bool isEnabled_ = false;
  std::string apiToken_;
  std::optional<GeoIp> geoIp_;
};

}  // namespace Vevidu::Game
