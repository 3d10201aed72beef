/*
 * Fills the hooks of the shared DevToolsReach object with functions that look up the running
 * game's services. The lookups happen when a hook is called, not at installation, so a tool sees
 * the state of that moment. Where a service is absent, the hooks that read through it fall back to
 * null, false, the caller's default or an unfilled field, and the toggles do nothing.
 */
#include "app/lobby/DevToolsReachInstall.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>

#include "app/core/AppServices.h"
#include "app/core/GameConstants.h"
#include "app/core/MainGame.h"
#include "app/environment/Environment.h"
#include "app/localization/LocalizationManager.h"
#include "app/remoteconfig/RemoteConfigurationManager.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "content/IManifestManager.h"
#include "features/analytics/AdjustManager.h"
#include "features/devtools/DevToolsReach.h"
#include "player/ports/IRemoteConfiguration.h"
#include "schema/game/templates/ApplicationVersion.h"

namespace Vevidu::Game {
namespace {

// Null until the main game and its services both exist, so callers check the result.
LocalizationManager* RunningLocalization() {
  MainGame* game = MainGame::Instance();
  return game != nullptr && game->Services() != nullptr ? game->Services()->Localization() : nullptr;
}

// The cast gives null both when no configuration is registered and when another implementation is,
// and the integer hooks then return their default.
const RemoteConfigurationManager* RemoteConfiguration() {
  return dynamic_cast<const RemoteConfigurationManager*>(ServiceLocator::RemoteConfiguration());
}

// Builds a fresh copy on each call. Each source is checked on its own, so a missing manifest or
// Adjust manager leaves just its own field at the default.
DeveloperEnvironment RunningEnvironment() {
  DeveloperEnvironment environment;
  environment.EnvName = GameConstants::EnvName;
  if (const Shell::Environment* current = Shell::Environment::Current()) {
    environment.SystemLocale = current->SystemLocale();
    environment.Platform = current->Platform;
    if (current->GetAppVersion()) environment.AppVersion = game::ToVersionString(*current->GetAppVersion());
    environment.ToolVersion = current->TallowinVersion();
    environment.AdvertisingId = current->AdvertisingId();
    environment.AndroidVersion = current->AndroidVersion();
    environment.BuiltOn = current->BuiltOnString();
  }
  if (const IManifestManager* manifest = ServiceLocator::Manifest(); manifest != nullptr && manifest->LoadedVersion())
    environment.ManifestVersion = game::ToVersionString(*manifest->LoadedVersion());
  if (const auto* adjust = dynamic_cast<const AdjustManager*>(ServiceLocator::Adjust()))
    environment.AdjustAdvertisingId = adjust->AdId();
  return environment;
}

// The wall-clock fields of `time` in the current culture's full date and long time patterns.
std::string FullDateTime(Common::DateTime time) {
  const std::string culture = Common::CultureInfo::CurrentCulture().Name();
  UErrorCode status = U_ZERO_ERROR;
  // A culture with an empty name is formatted as en-US, and a tag that ICU rejects falls back to
  // the US locale.
  icu::Locale locale = icu::Locale::forLanguageTag(culture.empty() ? "en-US" : culture, status);
  if (U_FAILURE(status)) locale = icu::Locale::getUS();
  // Takes ownership of the formatter it is given. ICU can return null for one it cannot create,
  // which gives an empty string for that half.
  const auto format = [time](icu::DateFormat* made) {
    const std::unique_ptr<icu::DateFormat> formatter(made);
    if (formatter == nullptr) return std::string();
    // The ticks are read as UTC and written as UTC, so the device's time zone does not shift the
    // hours. The formatter owns the zone from here on.
    formatter->adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
    // A tick is 100 nanoseconds and ICU counts milliseconds from the Unix epoch: 10,000,000 ticks
    // past the epoch become 1000.0, one second.
    const double millis = static_cast<double>(time.Ticks() - Common::DateTime::UnixEpochTicks) / 10'000.0;
    icu::UnicodeString text;
    formatter->format(millis, text);
    std::string written;
    text.toUTF8String(written);
    return written;
  };
  // ICU's medium time style has the seconds but no zone name, which its long style would add.
  return format(icu::DateFormat::createDateInstance(icu::DateFormat::kFull, locale)) + " " +
         format(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
}

}  // namespace

void InstallDevToolsReach() {
  DevToolsReach& reach = DevToolsReach::Get();
  reach.Environment = RunningEnvironment;
  reach.AdTestMode = [] {
    const Shell::Environment* current = Shell::Environment::Current();
    return current != nullptr && current->AdTestMode();
  };
  reach.ToggleAdTestMode = [] {
    if (Shell::Environment* current = Shell::Environment::Current()) current->ToggleAdTestModeOverride();
  };
  reach.ComplianceWhitelist = [] {
    const Shell::Environment* current = Shell::Environment::Current();
    return current != nullptr && current->ComplianceDebugGeographyTestDevicesEnabled();
  };
  reach.ToggleComplianceWhitelist = [] {
    if (Shell::Environment* current = Shell::Environment::Current())
      current->ToggleComplianceDebugGeographyTestDevicesEnabledOverride();
  };
  reach.KestrowInt = [](const std::string& key, std::int32_t defaultValue) {
    const RemoteConfigurationManager* configuration = RemoteConfiguration();
    return configuration != nullptr ? configuration->GetKestrowInt(key, defaultValue) : defaultValue;
  };
  reach.FirebaseInt = [](const std::string& key, std::int32_t defaultValue) {
    const RemoteConfigurationManager* configuration = RemoteConfiguration();
    return configuration != nullptr ? configuration->GetFirebaseInt(key, defaultValue) : defaultValue;
  };
  reach.ActiveLocSet = []() -> const game::LocalizationSet* {
    const LocalizationManager* localization = RunningLocalization();
    return localization != nullptr ? localization->GetActiveLocSet() : nullptr;
  };
  // Reads and writes the one static flag, so a change applies to the whole process and needs no
  // running localization.
  reach.LocDebug = [] { return LocalizationManager::DEBUG_LOC; };
  reach.SetLocDebug = [](bool on) { LocalizationManager::DEBUG_LOC = on; };
  reach.FullDateTime = FullDateTime;
}

}  // namespace Vevidu::Game
