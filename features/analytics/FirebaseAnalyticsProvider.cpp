/*
 * Translates analytics calls into events and user properties of the app platform's analytics,
 * forwarding them at once and keeping no queue. Count turns each property into a typed parameter,
 * drops those it can't convert, and sends the event under a cleaned name. The user id, attribution
 * and player properties become text user properties instead. Ad impressions bypass Count and build
 * their own fixed parameter list.
 */
#include "features/analytics/FirebaseAnalyticsProvider.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Logger.h"
#include "features/analytics/IAnalyticsSampler.h"
#include "features/analytics/StatsNames.h"
#include "platform/appplatform/FirebaseAnalyticsProvider.h"

namespace Vevidu::Game {

namespace {

using Sdk = Platform::AppPlatform::FirebaseAnalyticsProvider;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.FirebaseAnalyticsProvider"); }

// Explicit ranges keep the test independent of the locale. The bytes of a multi-byte UTF-8
// character fall outside them all, so accented letters vanish from a name.
bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// any_cast matches the stored type exactly, and its pointer form gives null instead of throwing. A
// const char* or an unsigned integer therefore finds no case and yields nullopt. Integers widen to
// 64 bits and floats to double; booleans travel as the text "True" or "False".
std::optional<Sdk::Value> ParameterValue(const std::any& value) {
  if (const auto* i = std::any_cast<std::int32_t>(&value)) return std::int64_t{*i};
  if (const auto* l = std::any_cast<std::int64_t>(&value)) return *l;
  if (const auto* f = std::any_cast<float>(&value)) return static_cast<double>(*f);
  if (const auto* d = std::any_cast<double>(&value)) return *d;
  if (const auto* s = std::any_cast<std::string>(&value)) return *s;
  if (const auto* b = std::any_cast<bool>(&value)) return std::string(*b ? "True" : "False");
  return std::nullopt;
}

}  // namespace

// Keeps a reference, so the platform object must outlive this provider.
FirebaseAnalyticsProvider::FirebaseAnalyticsProvider(Sdk& sdk) : sdk_(sdk) {}

// Replaces the dash before filtering, since the filter would otherwise drop it: "ad-bar.open 2"
// becomes "ad_baropen2". Different names can end up equal, as "a.b" and "ab" do, and a name made
// only of dropped characters comes out empty.
std::string FirebaseAnalyticsProvider::FormatEventName(const std::string& name) {
  std::string formatted;
  for (const char c : name) {
    const char mapped = c == '-' ? '_' : c;
    if (IsNameCharacter(mapped)) formatted += mapped;
  }
  return formatted;
}

void FirebaseAnalyticsProvider::Init(AnalyticsManager& manager) { manager_ = &manager; }

void FirebaseAnalyticsProvider::Count(const std::string& action, AnalyticsProperties& properties) {
  std::vector<Sdk::Parameter> parameters;
  for (const auto& [key, value] : properties) {
    auto typed = ParameterValue(value);
    if (!typed) {
      Log().Error("Unhandled stat property value type: " + AnalyticsTypeName(value) +
                  " for statsProp: " + StatsNames::Of(key));
      // Gives up this one property only; the event still goes out with the rest, even if none are
      // left.
      continue;
    }
    parameters.push_back({StatsNames::Of(key), std::move(*typed)});
  }
  sdk_.LogEvent(FormatEventName(action), parameters);
}

void FirebaseAnalyticsProvider::SetUserId(std::int64_t id) {
  sdk_.SetUserProperty(StatsNames::Of(StatsUserProp::customUserId), std::to_string(id));
}

// Only campaign, creative and network are forwarded, each as a separate user property and
// unchanged even when empty.
void FirebaseAnalyticsProvider::SetAttribution(const std::string& /*adgroup*/, const std::string& /*adid*/,
                                               const std::string& campaign, const std::string& creative,
                                               const std::string& network, const std::string& /*clickLabel*/,
                                               const std::string& /*trackerName*/,
                                               const std::string& /*trackerToken*/) {
  sdk_.SetUserProperty(StatsNames::Of(StatsUserProp::ad_campaign), campaign);
  sdk_.SetUserProperty(StatsNames::Of(StatsUserProp::ad_creative), creative);
  sdk_.SetUserProperty(StatsNames::Of(StatsUserProp::ad_network), network);
}

void FirebaseAnalyticsProvider::LoadInstrumentationConfiguration(const nlohmann::ordered_json& analytics,
                                                                 IAnalyticsSampler& sampler) {
  if (!analytics.is_object()) return;
  const auto section = analytics.find("Firebase");
  if (section != analytics.end() && section->is_object()) sampler.LoadInstrumentConfiguration(*section);
}

// Mind the naming: `source` holds the ad format and goes to ad_format, while ad_source receives
// the network's name. The revenue stays a double, next to the currency it is given in.
void FirebaseAnalyticsProvider::LogAdImpression(const std::string& source, const std::string& adUnitId,
                                                const std::string& adNetworkName, const std::string& /*country*/,
                                                const std::string& /*adNetworkPlacement*/,
                                                const std::string& /*placement*/,
                                                const std::string& /*creativeIdentifier*/, double revenue,
                                                const std::string& /*segmentName*/, const std::string& currency) {
  const std::vector<Sdk::Parameter> parameters = {
      {StatsNames::Of(StatsProp::ad_platform), std::string("appLovinMax")},
      {StatsNames::Of(StatsProp::ad_source), adNetworkName},
      {StatsNames::Of(StatsProp::ad_unit_name), adUnitId},
      {StatsNames::Of(StatsProp::ad_format), source},
      {StatsNames::Of(StatsProp::currency), currency},
      {StatsNames::Of(StatsProp::value), revenue},
  };
  // Both events carry the same parameters, so one impression is recorded twice, and adding up the
  // value over both names would double the revenue. The literal names already fit the allowed
  // characters and skip FormatEventName.
  sdk_.LogEvent("ad_impression", parameters);
  sdk_.LogEvent("custom_ad_impression", parameters);
}

void FirebaseAnalyticsProvider::SetPlayerProperty(const std::string& key, const std::any& value) {
  // An empty value is passed on as nullopt, which stays distinct from an empty text. The key goes
  // through as given, without the cleaning that event names get.
  if (!value.has_value()) {
    sdk_.SetUserProperty(key, std::nullopt);
    return;
  }
  sdk_.SetUserProperty(key, AnalyticsValueText(value));
}

}  // namespace Vevidu::Game
