/*
 * Renders analytics calls as text and hands them to the engine's log at once, with no batching and
 * no network. Event lines take a longer path: Count stamps them with the local time, spells out
 * the properties, logs the line and then keeps it in a bounded queue for later reading. The other
 * calls leave nothing in that queue. Loading the configuration writes no line; it only passes the
 * back end's own settings section to its sampler.
 */
#include "features/analytics/ConsoleAnalyticsProvider.h"

#include <array>
#include <cstdio>

#include "common/time/DateTime.h"
#include "engine/core/Logger.h"
#include "features/analytics/IAnalyticsSampler.h"
#include "features/analytics/StatsNames.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ConsoleAnalyticsProvider"); }

// The device's local time, as hours, minutes and seconds.
std::string LongTime() {
  const Common::DateTime now = Common::DateTime::Now();
  // "09:05:07" needs eight characters and a terminator. snprintf never writes past the given size
  // and ends the text with a null, so data() can be returned as a C string.
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", now.Hour(), now.Minute(), now.Second());
  return text.data();
}

// Goes through the same formatter as event properties, so an amount looks alike in both kinds of
// line.
std::string Number(double value) { return AnalyticsValueText(std::any(value)); }

}  // namespace

void ConsoleAnalyticsProvider::Init(AnalyticsManager& manager) { manager_ = &manager; }

// Reads the properties without changing them, so other back ends that share the dictionary see
// them as they were.
void ConsoleAnalyticsProvider::Count(const std::string& action, AnalyticsProperties& properties) {
  std::string line = "[STATS] [" + LongTime() + "] " + action + " - ";
  // Each property adds its own trailing ", ": one property shown as level with the text 3 ends the
  // line in "open - level: 3, ", and an event without properties ends in "open - ".
  for (const auto& [key, value] : properties) line += StatsNames::Of(key) + ": " + AnalyticsValueText(value) + ", ";
  Log().Info(line);
  // The line must be logged before this move, which leaves the string's content unspecified.
  // Trimming comes after the append, so the 201st event pushes out the first.
  recentEntries_.push_back(std::move(line));
  while (recentEntries_.size() > MaxRecentEntries) recentEntries_.pop_front();
}

void ConsoleAnalyticsProvider::SetUserId(std::int64_t id) { Log().Info("[STATS] Set User Id " + std::to_string(id)); }

// The values keep the parameter order, and an empty one shows as two commas side by side, so a
// position still tells which field it is.
void ConsoleAnalyticsProvider::SetAttribution(const std::string& adgroup, const std::string& adid,
                                              const std::string& campaign, const std::string& creative,
                                              const std::string& network, const std::string& clickLabel,
                                              const std::string& trackerName, const std::string& trackerToken) {
  Log().Info("[STATS] Attribution changed " + adgroup + "," + adid + "," + campaign + "," + creative + "," + network +
             "," + clickLabel + "," + trackerName + "," + trackerToken);
}

void ConsoleAnalyticsProvider::LogRevenue(const std::string& productId, double amount, std::int32_t /*quantity*/) {
  Log().Info("[STATS] Logging purchase of " + productId + " for " + Number(amount));
}

// The price is written in pennies as received: 499 appears as 499, not 4.99. The two day counts
// are left out.
void ConsoleAnalyticsProvider::LogSubscriptionBegin(const std::string& productId, std::int32_t msrpPennies,
                                                    std::int32_t /*durationDays*/, std::int32_t /*freeDays*/) {
  Log().Info("Log subscription began " + productId + " " + std::to_string(msrpPennies));
}

void ConsoleAnalyticsProvider::LoadInstrumentationConfiguration(const nlohmann::ordered_json& analytics,
                                                                IAnalyticsSampler& sampler) {
  if (!analytics.is_object()) return;
  const auto section = analytics.find("Console");
  // A "Console" entry that is missing or not an object, such as true, leaves the sampler uncalled
  // with whatever settings it already had.
  if (section != analytics.end() && section->is_object()) sampler.LoadInstrumentConfiguration(*section);
}

// Fields are joined in parameter order. The currency is left out, so the revenue figure stands
// without its unit.
void ConsoleAnalyticsProvider::LogAdImpression(const std::string& source, const std::string& adUnitId,
                                               const std::string& adNetworkName, const std::string& country,
                                               const std::string& adNetworkPlacement, const std::string& placement,
                                               const std::string& creativeIdentifier, double revenue,
                                               const std::string& segmentName, const std::string& /*currency*/) {
  Log().Info("Log ad impression " + source + " : " + adUnitId + " : " + adNetworkName + " : " + country + " : " +
             adNetworkPlacement + " : " + placement + " : " + creativeIdentifier + " : " + Number(revenue) + " : " +
             segmentName);
}

void ConsoleAnalyticsProvider::SetTokens(const std::string& /*userAccountToken*/,
                                         const std::string& /*gameAccountToken*/) {
  Log().Info("Set tokens");
}

void ConsoleAnalyticsProvider::LogRewardedVideo(const std::string& source) {
  Log().Info("Log rewarded video " + source);
}

void ConsoleAnalyticsProvider::LogInterstitial(const std::string& source) {
  Log().Info("Log interstitial video " + source);
}

void ConsoleAnalyticsProvider::SetPlayerProperty(const std::string& key, const std::any& value) {
  Log().Info("Set prop " + key + "=" + AnalyticsValueText(value));
}

void ConsoleAnalyticsProvider::LogAdBar(const std::string& source) { Log().Info("Log Ad Bar " + source); }

void ConsoleAnalyticsProvider::OnPause() { Log().Info("On pause"); }

void ConsoleAnalyticsProvider::OnResume() { Log().Info("On resume"); }

void ConsoleAnalyticsProvider::LogDAU() { Log().Info("Log DAU"); }

void ConsoleAnalyticsProvider::LogInstall() { Log().Info("Log install"); }

// Writes one line for each pair in list order; an empty list writes nothing, and a repeated name
// gets a line each time.
void ConsoleAnalyticsProvider::LogKestrowExperiments(const Assignments& assignments) {
  for (const auto& [name, variant] : assignments) {
    Log().Info("Player is in " + name + " variant " + std::to_string(variant));
  }
}

}  // namespace Vevidu::Game
