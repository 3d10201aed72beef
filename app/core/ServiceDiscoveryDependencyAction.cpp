/*
 * Fetches the product's discovery answer and spreads it over the game: location, clock, raw ad and
 * instrumentation settings, messages, promotions and version state. Execute drives it all and
 * keeps the answer in the context, where the gate check reads it again. The order matters: the
 * answer is validated before anything uses it, and the configuration reaches the environment only
 * once the gates have let the run through. Each run of the step ends in either OnFailed or
 * OnComplete, unless a restart ends it first or an exception leaves it.
 */
#include "app/core/ServiceDiscoveryDependencyAction.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "app/core/BootstrapDependencyAction.h"
#include "app/core/EngineInitDependencyAction.h"
#include "app/core/GameConstants.h"
#include "app/core/StartupContext.h"
#include "app/environment/Environment.h"
#include "app/logging/LoggingConfigurationManager.h"
#include "app/time/TimeManager.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/core/Logger.h"
#include "engine/device/Files.h"
#include "engine/net/HttpClient.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/BugSnagManager.h"
#include "features/motd/MOTDManager.h"
#include "features/rateapp/AndroidRateAppManager.h"
#include "features/xpromo/XPromoManager.h"
#include "game/templates/content_localization.pb.h"
#include "platform/review/ReviewManager.h"
#include "schema/game/templates/ApplicationVersion.h"
#include "services/discovery/ProductCatalogManager.h"
#include "services/social/images/ImageCache.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ServiceDiscoveryDependencyAction"); }

// Throws instead of returning null, so callers can use the reference unchecked.
Shell::Environment& CurrentEnvironment() {
  auto* environment = Shell::Environment::Current();
  if (environment == nullptr) throw std::logic_error("Service discovery needs the current environment");
  return *environment;
}

// Accepts a text only if the whole of it is a number in range: "2" gives 2, while "", "2x", " 2"
// and "99999999999" give nothing.
std::optional<std::int32_t> ParseInt32(const std::string& text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold for non-ASCII bytes.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

// Writes the location to three places: game state, the crash reporter if one is installed, and the
// environment. A null geo clears them all, so no location from an earlier answer stays behind.
void ServiceDiscoveryDependencyAction::ApplyGeoIp(const Services::Discovery::GeoIpInformation* geo,
                                                  Shell::Environment& environment) {
  GameState::SetGeoIpCountryIso(geo != nullptr ? std::optional<std::string>(geo->country_iso()) : std::nullopt);
  if (auto* crash = BugSnagManager::Installed()) {
    crash->SetGeoIp(geo != nullptr ? std::optional<BugSnagManager::GeoIp>({geo->country(), geo->ip_raw(), geo->city()})
                                   : std::nullopt);
  }
  environment.Geo = geo != nullptr
                        ? std::optional<Shell::Environment::GeoData>({geo->ip(), geo->country(), geo->city()})
                        : std::nullopt;
}

Engine::Task<void> ServiceDiscoveryDependencyAction::Execute() {
  auto& environment = CurrentEnvironment();
  context_.ProductCatalog = std::make_unique<Services::Discovery::ProductCatalogManager>(
      context_.Requests(), environment.GetSettings().ServicesBaseUrl);
  // The watch is a local of the coroutine, so it can still be asked after the wait, when the step
  // and its context may no longer exist.
  const auto alive = context_.Lifetime.Watch();
  auto discovery = co_await context_.ProductCatalog->Init(environment.AppId());
  // A restart while discovery was out tore the graph down: nothing here is ours any more.
  if (!alive) co_return;
  context_.Discovery = std::move(discovery);
  const auto& result = context_.Discovery;
  // Later code, PassGates included, dereferences AppDetails without a check and the clock needs a
  // server time, so an answer lacking either fails here with a restart offered.
  if (!result.LoadedSuccessfully || result.AppDetails == nullptr || !result.AppDetails->has_app_configuration() ||
      result.CurrentTimeNano.empty()) {
    OnFailed(LoadFailedMessage, PanicSolution::Restart);
    co_return;
  }
  ApplyGeoIp(result.GeoIpInformation, environment);
  // Replaces the clock bootstrap made.
  context_.Time = std::make_unique<TimeManager>();
  // The assignment above destroyed the earlier clock, so the locator must point to the new one
  // before anything asks for the time.
  ServiceLocator::SetTime(context_.Time.get());
  context_.Time->Synchronize(result.CurrentTimeNano);

  GameState::SetRawAdConfiguration(result.AdsConfigPayload);
  GameState::SetRawAdPlatformConfiguration(result.AdsPlatformConfigPayload);
  GameState::SetRawInstrumentationConfiguration(result.InstrumentationPayload);
  context_.MOTDs = std::make_unique<MOTDManager>();
  ServiceLocator::SetMOTDs(context_.MOTDs.get());
  if (!result.MOTDsPayload.empty()) context_.MOTDs->Init(result.MOTDsPayload);
  StartPromotionPrompts(result.XPromosPayload);
  const auto& extra = result.AppDetails->app_configuration().extra();
  // The TraceMode extra counts only when there is no instrumentation payload. A value such as "2"
  // sets mode 2, while "on" does not parse and leaves the mode as it was.
  if (result.InstrumentationPayload.empty()) {
    if (const auto found = extra.find("TraceMode"); found != extra.end()) {
      if (const auto mode = ParseInt32(found->second)) GameState::SetTraceMode(*mode);
    }
  } else {
    LoadInstrumentationPayload(result.InstrumentationPayload);
  }
  // The gate that refused has already reported the failure, so the step must not complete as well.
  if (!PassGates()) co_return;
  environment.SetConfiguration(result.AppDetails->app_configuration());
  ApplyAdsSwitch(extra);
  OnComplete();
}

// Makes the cross-promotion and rate-app managers anew on each call, but keeps an image cache and
// review manager that the context already holds. An empty payload still leaves a published
// promotion manager, just without Init.
void ServiceDiscoveryDependencyAction::StartPromotionPrompts(const std::string& xPromosPayload) {
  context_.XPromos = std::make_unique<XPromoManager>();
  ServiceLocator::SetXPromo(context_.XPromos.get());
  if (!xPromosPayload.empty()) context_.XPromos->Init(xPromosPayload);
  if (context_.PromotionImages == nullptr)
    context_.PromotionImages = std::make_unique<Services::Social::ImageCache>(
        Engine::Files::PersistentDataPath() / "PromotionImages", Engine::HttpClient::Main());
  // The callback holds a plain pointer to the cache, which the context owns; replacing the cache
  // would leave the callback dangling.
  Services::Social::ImageCache* images = context_.PromotionImages.get();
  context_.XPromos->LoadPicture = [images](std::string url) { return images->LoadImage(std::move(url)); };
  if (context_.Review == nullptr) context_.Review = std::make_unique<Platform::Review::ReviewManager>();
  context_.RateApp =
      std::make_unique<AndroidRateAppManager>(*context_.Review, [] { return Shell::Environment::RateAppVersion(); });
  ServiceLocator::SetRateApp(context_.RateApp.get());
}

// Checks the gates in order: app down, geo restriction, minimum version. The first that refuses
// calls OnFailed and returns false, so one panic is shown at most. A newer version that is not
// mandatory only sets a flag.
bool ServiceDiscoveryDependencyAction::PassGates() {
  auto& environment = CurrentEnvironment();
  const auto& configuration = context_.Discovery.AppDetails->app_configuration();
  if (configuration.app_down()) {
    OnFailed(MaintenanceHeader, DefaultErrorBodyKey, configuration.app_down_message(), PanicSolution::AppDown);
    return false;
  }
  if (context_.Discovery.IsGeoRestricted) {
    OnFailed(GeoRestrictedHeader, GeoRestrictedText, GeoRestrictedText, PanicSolution::AppDown);
    return false;
  }
  const auto& platform = configuration.android();
  // Cleared first, so an empty newest_version does not leave a value from an earlier answer.
  environment.SetLatestVersion(std::nullopt);
  if (!platform.newest_version().empty()) {
    environment.SetLatestVersion(game::TryParseApplicationVersion(platform.newest_version()));
  }
  // When the app's own version is unknown, a default-constructed one is compared instead.
  const auto appVersion = environment.GetAppVersion().value_or(game::ApplicationVersion());
  // With a minimum of 1.3.0 and a newest of 1.5.0, app version 1.2.0 stops here with the update
  // panic, while 1.4.0 passes and is only flagged below.
  if (!game::IsAtleast(appVersion, game::ParseApplicationVersion(platform.min_version()))) {
    const std::string text = GameConstants::IsSimulatorBuild
                                 ? "min: " + platform.min_version() + " ours " + game::ToVersionString(appVersion) +
                                       " app " + std::to_string(environment.AppId())
                                 : std::string(NewVersionText);
    OnFailed(NewVersionHeader, text, text, PanicSolution::Update);
    return false;
  }
  if (!game::IsAtleast(appVersion, game::ParseApplicationVersion(platform.newest_version()))) {
    Log().Info("A new version is available! " + platform.newest_version());
    environment.SetNewVersionIsAvailable(true);
  }
  return true;
}

std::vector<StepClass> ServiceDiscoveryDependencyAction::GetDependencies() const {
  return {StepClassOf<EngineInitDependencyAction>(), StepClassOf<BootstrapDependencyAction>()};
}

std::string ServiceDiscoveryDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_service_discovery");
}

// Hands each section of the payload to its consumer. Exceptions are logged and not passed on, so
// bad instrumentation never stops the boot, but a section that throws also keeps the ones after it
// from loading.
void ServiceDiscoveryDependencyAction::LoadInstrumentationPayload(const std::string& payload) {
  try {
    const auto parsed = nlohmann::ordered_json::parse(payload);
    // Valid JSON need not be an object: "[]" parses without an exception and is turned away here.
    if (!parsed.is_object()) {
      Log().Error("Failed to parse instrumentation payload, was not a dictionary");
      return;
    }
    if (const auto logs = parsed.find("Logs"); logs != parsed.end() && logs->is_object()) {
      LoggingConfigurationManager::LoadInstrumentationSettings(*logs);
    }
    // Unlike Logs and Trace, this section is passed on whatever its JSON type.
    if (const auto analytics = parsed.find("Analytics"); analytics != parsed.end()) {
      if (auto* manager = AnalyticsManager::Installed()) {
        manager->LoadInstrumentationConfiguration(*analytics);
      } else {
        Log().Error("Failed to load analytics instrumentation configuration - ServiceLocator.Analytics was null");
      }
    }
    if (const auto trace = parsed.find("Trace"); trace != parsed.end() && trace->is_object()) {
      LoadTraceConfiguration(*trace);
    }
  } catch (const std::exception& error) {
    Log().Error(std::string("Failed to parse instrumentation payload ") + error.what());
  }
}

void ServiceDiscoveryDependencyAction::LoadTraceConfiguration(const nlohmann::ordered_json& trace) {
  const auto enabled = trace.find("Enabled");
  // Only a JSON true gives mode 1; a missing key, false, the string "true" or the number 1 all
  // give 0. Testing the type first matters because get<bool> throws on other types.
  GameState::SetTraceMode(enabled != trace.end() && enabled->is_boolean() && enabled->get<bool>() ? 1 : 0);
}

void ServiceDiscoveryDependencyAction::ApplyAdsSwitch(const google::protobuf::Map<std::string, std::string>& extra) {
  // A missing or unreadable adsEnabled leaves ads on; only "false", in any letter case, turns them
  // off.
  GameConstants::AreAdsEnabled = SafeParseBool(extra, "adsEnabled", true);
  if (AnalyticsManager* analytics = AnalyticsManager::Installed())
    analytics->SetAreAdsEnabled(GameConstants::AreAdsEnabled);
}

// Ignores letter case, so "TRUE" is true and "False" is false. Anything else, such as "0", "yes"
// or " true" with a leading space, gives the default, just as a missing key does.
bool ServiceDiscoveryDependencyAction::SafeParseBool(const google::protobuf::Map<std::string, std::string>& values,
                                                     const std::string& key, bool defaultValue) {
  const auto found = values.find(key);
  if (found == values.end()) return defaultValue;
  const auto text = Lower(found->second);
  if (text == "true") return true;
  if (text == "false") return false;
  return defaultValue;
}

}  // namespace Vevidu::Game
