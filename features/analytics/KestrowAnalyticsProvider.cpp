/*
 * Collects purchases, subscriptions, ad views and the daily and install marks, and sends them to a
 * web service as JSON batches. Update and OnPause drive PumpQueue, which decides whether a batch
 * is due; FlushQueue then moves the queued entries into one body and Post sends it. Nothing leaves
 * the queues until both account tokens are set and the configuration has enabled the back end.
 * LogAdImpression stands apart: it posts its own message at once. Both kinds of message start with
 * the same header fields.
 */
#include "features/analytics/KestrowAnalyticsProvider.h"

#include <any>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "features/analytics/IAnalyticsSampler.h"
#include "player/Environment.h"
#include "player/ports/IUserAccountManager.h"
#include "schema/game/templates/ApplicationVersion.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.KestrowAnalyticsProvider"); }

// A value of another type counts as missing, so 1 or "true" gives the fallback.
bool BoolOr(const nlohmann::ordered_json& section, const char* key, bool fallback) {
  const auto found = section.find(key);
  return found != section.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

// A single-precision JSON number: the double nearest the float's shortest
// text, so the body reads 0.0125 rather than the float widened to a double.
double SinglePrecision(float value) {
  const std::string text = AnalyticsValueText(std::any(value));
  // Stays 0 if the text can't be parsed, as from_chars leaves its target untouched on failure.
  double number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

}  // namespace

KestrowAnalyticsProvider::KestrowAnalyticsProvider(Settings settings, const Common::HttpRequestManager& requests)
    : settings_(std::move(settings)), requests_(requests) {
  // Fills in the engine's clock when the caller gave none, so Init and the pumping code can call
  // Now unchecked.
  if (!settings_.Now) settings_.Now = [] { return Engine::Clock::Main().RealtimeSinceStartupPrecise(); };
}

// Rounds before converting: 19.99 * 100.0 is slightly under 1999 in binary, and a plain cast would
// cut it to 1998.
std::int32_t KestrowAnalyticsProvider::ToPennies(double amount) {
  const double pennies = std::round(amount * 100.0);
  // Casting a double outside the integer's range is undefined, so both ends are clamped first. The
  // negated comparison is deliberate in its effect: NaN fails every comparison and so lands here
  // too, instead of reaching the cast.
  if (!(pennies < static_cast<double>(std::numeric_limits<std::int32_t>::max()))) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (pennies < static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(pennies);
}

// Discards whatever was queued earlier, so it has to run before the first events are logged. The
// tokens and the configured switches are left alone.
void KestrowAnalyticsProvider::Init(AnalyticsManager& /*manager*/) {
  adImpressions_.clear();
  counters_.clear();
  iaps_.clear();
  subs_.clear();
  pendingDAU_ = false;
  pendingInstall_ = false;
  lastFlushTime_ = settings_.Now();
}

void KestrowAnalyticsProvider::Count(const std::string& /*action*/, AnalyticsProperties& /*properties*/) {}

// While disabled, a purchase is dropped rather than held, so the configuration must be loaded
// before purchases are logged. The amount is stored as passed, without regard to the quantity.
void KestrowAnalyticsProvider::LogRevenue(const std::string& productId, double amount, std::int32_t /*quantity*/) {
  if (!enabled_) return;
  iaps_.push_back({productId, ToPennies(amount)});
}

void KestrowAnalyticsProvider::LogSubscriptionBegin(const std::string& productId, std::int32_t msrpPennies,
                                                    std::int32_t durationDays, std::int32_t freeDays) {
  if (!enabled_) return;
  // Free days come before the duration here, the reverse of the parameter order. Both are the same
  // integer type, so a swap would compile unnoticed.
  subs_.push_back({productId, msrpPennies, freeDays, durationDays});
}

void KestrowAnalyticsProvider::LoadInstrumentationConfiguration(const nlohmann::ordered_json& analytics,
                                                                IAnalyticsSampler& sampler) {
  const auto section = analytics.is_object() ? analytics.find("Kestrow") : analytics.end();
  if (!analytics.is_object() || section == analytics.end() || !section->is_object()) {
    // Clearing this one switch is enough to stop the queues, so the others keep their earlier
    // values, and the sampler isn't called.
    enabled_ = false;
    return;
  }
  // The defaults differ: an empty section leaves the back end off, while {"Enabled": true} alone
  // turns on ad impressions, installs and daily marks but not counters.
  enabled_ = BoolOr(*section, "Enabled", false);
  shouldLogCounters_ = BoolOr(*section, "ShouldLogCounters", false);
  shouldLogAdImpressions_ = BoolOr(*section, "ShouldLogAdImpressions", true);
  shouldLogInstalls_ = BoolOr(*section, "ShouldLogInstalls", true);
  shouldLogDAU_ = BoolOr(*section, "ShouldLogDAU", true);
  sampler.LoadInstrumentConfiguration(*section);
}

void KestrowAnalyticsProvider::LogAdImpression(const std::string& source, const std::string& adUnitId,
                                               const std::string& adNetworkName, const std::string& country,
                                               const std::string& adNetworkPlacement, const std::string& placement,
                                               const std::string& creativeIdentifier, double revenue,
                                               const std::string& segmentName, const std::string& /*currency*/) {
  nlohmann::ordered_json body = Header();
  body["AdUnit"] = adUnitId;
  body["AdNetwork"] = adNetworkName;
  body["Country"] = country;
  body["Placement"] = placement;
  // Narrowed to float first, then written with that float's short decimal text.
  body["Revenue"] = SinglePrecision(static_cast<float>(revenue));
  body["Segment"] = segmentName;
  body["Source"] = source;
  body["AdNetworkPlacement"] = adNetworkPlacement;
  body["CreativeIdentifier"] = creativeIdentifier;
  Post("AdImpressionMax", body);
}

// PumpQueue only tests these for being non-empty; the session tokens in a message come from the
// account manager in Header.
void KestrowAnalyticsProvider::SetTokens(const std::string& userAccountToken, const std::string& gameAccountToken) {
  userAccountToken_ = userAccountToken;
  gameAccountToken_ = gameAccountToken;
}

void KestrowAnalyticsProvider::LogRewardedVideo(const std::string& source) { QueueAdImpression("rv", source); }

void KestrowAnalyticsProvider::LogInterstitial(const std::string& source) { QueueAdImpression("interstitial", source); }

void KestrowAnalyticsProvider::LogAdBar(const std::string& source) { QueueAdImpression("adbar", source); }

// Unlike purchases, ad views are queued even while the back end is disabled or has no tokens. The
// size limit keeps that wait bounded by giving up the oldest entry, counted once in a running
// total and once for the next flush's warning.
void KestrowAnalyticsProvider::QueueAdImpression(const std::string& adType, const std::string& source) {
  if (adImpressions_.size() >= MaxQueuedAdImpressions) {
    adImpressions_.erase(adImpressions_.begin());
    ++droppedAdImpressions_;
    ++droppedSinceLastFlush_;
  }
  adImpressions_.push_back({adType, source});
}

void KestrowAnalyticsProvider::Update() { PumpQueue(false); }

// Forces a batch out without waiting for counters to fill up or age. With tokens set and the back
// end enabled, this posts even when the queues are empty, with just the header fields.
void KestrowAnalyticsProvider::OnPause() { PumpQueue(true); }

// A flag, not a count: several calls before the next flush give a single mark.
void KestrowAnalyticsProvider::LogDAU() { pendingDAU_ = true; }

void KestrowAnalyticsProvider::LogInstall() { pendingInstall_ = true; }

void KestrowAnalyticsProvider::PumpQueue(bool force) {
  if (gameAccountToken_.empty() || userAccountToken_.empty() || !enabled_) return;
  // These entries go out on the next pump, but a kind that is switched off doesn't trigger a batch
  // and simply stays pending. Purchases and subscriptions have no switch of their own.
  const bool due = force || (pendingInstall_ && shouldLogInstalls_) || (pendingDAU_ && shouldLogDAU_) ||
                   (!adImpressions_.empty() && shouldLogAdImpressions_) || !iaps_.empty() || !subs_.empty();
  if (due) return FlushQueue();
  if (counters_.empty()) return;
  // Counters alone wait until there are FlushQueueSize of them or more than FlushRate has passed
  // since the last flush, whichever comes first. ssize is signed, which avoids mixing signed and
  // unsigned in the comparison.
  if (std::ssize(counters_) < FlushQueueSize && settings_.Now() - lastFlushTime_ <= FlushRate) return;
  if (shouldLogCounters_) FlushQueue();
}

void KestrowAnalyticsProvider::FlushQueue() {
  // Any batch restarts the interval, including one triggered by a purchase, because waiting
  // counters travel along with it if they are switched on.
  lastFlushTime_ = settings_.Now();
  nlohmann::ordered_json body = Header();
  if (pendingDAU_ && shouldLogDAU_) {
    // The presence of the key carries the message; the object has no content.
    body["DAU"] = nlohmann::ordered_json::object();
    pendingDAU_ = false;
  }
  if (pendingInstall_ && shouldLogInstalls_) {
    body["Install"] = nlohmann::ordered_json::object();
    pendingInstall_ = false;
  }
  if (!adImpressions_.empty() && shouldLogAdImpressions_) {
    // The reference points into the body and may dangle once another key is added, since
    // ordered_json keeps its members in a vector. Each section therefore takes its own reference
    // inside its own block.
    auto& list = body["AdImpressions"] = nlohmann::ordered_json::array();
    for (const auto& entry : adImpressions_) list.push_back({{"AdType", entry.AdType}, {"Source", entry.Source}});
    // Cleared only within the section that copied it, so entries of a switched-off kind are kept.
    // From here on the body holds them.
    adImpressions_.clear();
  }
  if (!counters_.empty() && shouldLogCounters_) {
    auto& list = body["Counts"] = nlohmann::ordered_json::array();
    for (const auto& entry : counters_) {
      list.push_back({{"Counter", entry.Counter},
                      {"Kingdom", entry.Kingdom},
                      {"Phylum", entry.Phylum},
                      {"Clazz", entry.Clazz},
                      {"Order", entry.Order},
                      {"Family", entry.Family},
                      {"SampleRate", entry.SampleRate},
                      {"Value", entry.Value}});
    }
    counters_.clear();
  }
  if (!iaps_.empty()) {
    auto& list = body["IAPLogs"] = nlohmann::ordered_json::array();
    for (const auto& entry : iaps_)
      list.push_back({{"Package", entry.PackageName}, {"MSRPPennies", entry.MSRPPennies}});
    iaps_.clear();
  }
  if (!subs_.empty()) {
    auto& list = body["SubscriptionLogs"] = nlohmann::ordered_json::array();
    for (const auto& entry : subs_) {
      list.push_back({{"Package", entry.PackageName},
                      {"MSRPPennies", entry.MSRPPennies},
                      {"FreeDays", entry.FreeDays},
                      {"DurationDays", entry.DurationDays}});
    }
    subs_.clear();
  }
  if (droppedSinceLastFlush_ > 0) {
    Log().Warn("Dropped " + std::to_string(droppedSinceLastFlush_) +
               " ad impressions from the full queue while unable to send");
    // Only the count for this warning restarts; the running total carries on.
    droppedSinceLastFlush_ = 0;
  }
  Post("StatsBatch", body);
}

// Built anew for each message so that it carries the current session tokens. Without an account
// manager, a token or an environment the keys are still present, with empty text.
nlohmann::ordered_json KestrowAnalyticsProvider::Header() const {
  const IUserAccountManager* accounts = ServiceLocator::UserAccountManager();
  const Environment* environment = Environment::Current();
  nlohmann::ordered_json header = nlohmann::ordered_json::object();
  header["GameSessionToken"] = accounts != nullptr ? accounts->GameSessionToken().value_or("") : "";
  header["UserSessionToken"] = accounts != nullptr ? accounts->UserSessionToken().value_or("") : "";
  header["AppId"] = settings_.AppId;
  header["DeviceId"] = environment != nullptr ? environment->DeviceId : "";
  header["Platform"] = environment != nullptr ? environment->Platform : "";
  header["AppVersion"] = environment != nullptr ? game::ToVersionString(environment->AppVersion) : "";
  return header;
}

void KestrowAnalyticsProvider::Post(const char* action, const nlohmann::ordered_json& body) const {
  // With no address set, the message is discarded here, and a batch's entries have already left
  // their queues.
  if (settings_.ServiceUrl.empty()) return;
  // The action travels beside the body, which lets batches and single impressions share one
  // address. Text in the body must be valid UTF-8, as dump throws otherwise.
  Common::TaskExtensions::WrapErrors(
      requests_.Post(settings_.ServiceUrl, body.dump(), {{"Action", action}}, true, {}, true, false));
}

}  // namespace Vevidu::Game
