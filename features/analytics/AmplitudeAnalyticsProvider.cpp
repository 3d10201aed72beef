/*
 * Forwards analytics calls to the shared Amplitude client, turning enum keys into their text names
 * and values into types the client's setters take. Init comes first, because it hands over the API
 * key. Events and revenue go out as they are reported, while the user id, attribution, player
 * properties and experiments end up as user properties on the same client.
 */
#include "features/analytics/AmplitudeAnalyticsProvider.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Logger.h"
#include "features/analytics/IAnalyticsSampler.h"
#include "features/analytics/StatsNames.h"
#include "platform/analytics/AmplitudeClient.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AmplitudeAnalyticsProvider"); }

// The SDK's typed setters: one per accepted type and its list.
bool IsTyped(const std::any& value) {
  // The match is on the exact type, with no conversion: std::int32_t passes, while std::uint32_t,
  // const char* or an empty any gives false, and SetPlayerProperty then sends the value as text.
  const auto& type = value.type();
  return type == typeid(bool) || type == typeid(std::int32_t) || type == typeid(std::int64_t) ||
         type == typeid(float) || type == typeid(double) || type == typeid(std::string) ||
         type == typeid(std::vector<bool>) || type == typeid(std::vector<std::int32_t>) ||
         type == typeid(std::vector<std::int64_t>) || type == typeid(std::vector<float>) ||
         type == typeid(std::vector<double>) || type == typeid(std::vector<std::string>);
}

}  // namespace

AmplitudeAnalyticsProvider::AmplitudeAnalyticsProvider(Platform::Analytics::AmplitudeClient& client, std::string apiKey)
    : client_(client), apiKey_(std::move(apiKey)) {}

void AmplitudeAnalyticsProvider::Init(AnalyticsManager& manager) {
  manager_ = &manager;
  // The SDK is set up once per process; a later boot's manager finds it ready.
  if (client_.IsInitialized()) return;
  // Set ahead of Init so that session tracking is already on when the client starts.
  client_.SetTrackingSessionEvents(true);
  client_.Init(apiKey_);
}

void AmplitudeAnalyticsProvider::Count(const std::string& action, AnalyticsProperties& properties) {
  Platform::Analytics::AmplitudeClient::Values values;
  // Only the key is translated; the value goes on in its any with its type unchanged.
  for (const auto& [key, value] : properties) values.emplace_back(StatsNames::Of(key), value);
  client_.LogEvent(action, values);
}

void AmplitudeAnalyticsProvider::SetUserId(std::int64_t id) {
  const std::string text = std::to_string(id);
  // The id is sent twice, as the client's own user id and as a user property, both in the same
  // decimal text.
  client_.SetUserId(text);
  client_.SetUserProperties({{StatsNames::Of(StatsUserProp::customUserId), text}});
}

void AmplitudeAnalyticsProvider::SetAttribution(const std::string& /*adgroup*/, const std::string& /*adid*/,
                                                const std::string& campaign, const std::string& creative,
                                                const std::string& network, const std::string& /*clickLabel*/,
                                                const std::string& /*trackerName*/,
                                                const std::string& /*trackerToken*/) {
  // Of the eight attribution values only campaign, creative and network are sent; the unnamed
  // parameters are ignored.
  client_.SetUserProperties({{StatsNames::Of(StatsUserProp::ad_campaign), campaign},
                             {StatsNames::Of(StatsUserProp::ad_creative), creative},
                             {StatsNames::Of(StatsUserProp::ad_network), network}});
}

void AmplitudeAnalyticsProvider::LogRevenue(const std::string& productId, double amount, std::int32_t quantity) {
  // The client takes quantity before amount, the reverse of this method's order. Both are numbers,
  // so a swap would still compile through implicit conversion.
  client_.LogRevenue(productId, quantity, amount);
}

void AmplitudeAnalyticsProvider::LoadInstrumentationConfiguration(const nlohmann::ordered_json& analytics,
                                                                  IAnalyticsSampler& sampler) {
  if (!analytics.is_object()) return;
  // A missing or non-object section leaves the sampler's configuration as it was.
  const auto section = analytics.find("Amplitude");
  if (section != analytics.end() && section->is_object()) sampler.LoadInstrumentConfiguration(*section);
}

void AmplitudeAnalyticsProvider::SetPlayerProperty(const std::string& key, const std::any& value) {
  if (IsTyped(value)) {
    client_.SetUserProperties({{key, value}});
    return;
  }
  // A list of mixed values is logged as an error but not dropped: it falls through and is sent as
  // text like other untyped values.
  if (value.type() == typeid(std::vector<std::any>)) {
    Log().Error(
        "Called AmplitudeAnalyticsProvider.SetPlayerProperty with a list - we don't support that currently and will "
        "set it as a string");
  }
  client_.SetUserProperties({{key, AnalyticsValueText(value)}});
}

void AmplitudeAnalyticsProvider::LogKestrowExperiments(const Assignments& assignments) {
  // Builds one comma-separated text: variants 1 of "a" and 2 of "b" give "a_1,b_2". With no
  // assignments the property is still sent, as empty text.
  std::string joined;
  for (const auto& [name, variant] : assignments) {
    if (!joined.empty()) joined += ",";
    joined += name + "_" + std::to_string(variant);
  }
  client_.SetUserProperties({{"kx_experiments", joined}});
}

}  // namespace Vevidu::Game
