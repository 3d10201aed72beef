#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/time/DateTime.h"

namespace game {
class LocalizationSet;
}  // namespace game

namespace Vevidu::Game {

class AdMediationManager;
class ComplianceManager;

// The running environment as the developer readout shows it; the shell fills
// it from its environment record, manifest and attribution wrapper.
struct DeveloperEnvironment {
  std::string SystemLocale;
  // The build's environment name, "prod" in the release configuration.
  std::string EnvName;
  std::string Platform;
  std::string AppVersion;
  std::string ManifestVersion;
  // The content tool version of the baked environment file.
  std::string ToolVersion;
  // The advertising id as the attribution wrapper keeps it.
  std::string AdjustAdvertisingId;
  std::string AdvertisingId;
  std::int32_t AndroidVersion = 0;
  std::string BuiltOn;
};

// What the developer dialogs reach of the shell, which sits above them: the
// boot fills it once, tests fill it with their own. An empty entry is a
// service that is not there: its readout line is empty and its button does
// nothing.
struct DevToolsReach {
  AdMediationManager* Ads = nullptr;
  ComplianceManager* Compliance = nullptr;
  std::function<DeveloperEnvironment()> Environment;
  // The in-memory overrides of the ad test mode and the consent whitelist.
  std::function<bool()> AdTestMode;
  std::function<void()> ToggleAdTestMode;
  std::function<bool()> ComplianceWhitelist;
  std::function<void()> ToggleComplianceWhitelist;
  // An integer of the maker's and of the app platform's remote configuration, the default when absent.
  std::function<std::int32_t(const std::string& key, std::int32_t defaultValue)> KestrowInt;
  std::function<std::int32_t(const std::string& key, std::int32_t defaultValue)> FirebaseInt;
  std::function<const game::LocalizationSet*()> ActiveLocSet;
  // The switch that masks every localized text found in a sheet.
  std::function<bool()> LocDebug;
  std::function<void(bool)> SetLocDebug;
  // The full date and long time of the current culture, as "{0:F}" writes them.
  std::function<std::string(Common::DateTime)> FullDateTime;

  static DevToolsReach& Get();
};

}  // namespace Vevidu::Game
