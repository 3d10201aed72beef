/*
 * Imitates an attribution SDK by checking each call, logging it and queueing any answer on the
 * main dispatcher. Start opens the gate: the tracking and query calls pass through
 * RefuseBeforeStart first, and whatever fails a check ends in Refuse and goes no further. Answers
 * and scripted changes share Later, which defers them and drops them once the object is gone. The
 * current attribution is state that a scripted change replaces and later answers read.
 */
#include "platform/attribution/AdjustSdk.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"

namespace Platform::Attribution {
namespace {

// The stream's default precision is six significant digits: 0.0125 prints as is, 1234567 as
// 1.23457e+06. Only the log text is shortened; the stored records keep the full value.
std::string Number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

double Now() { return Engine::Clock::Main().RealtimeSinceStartupPrecise(); }

bool IsLowerAlphanumeric(const std::string& text) {
  // Without this check an empty text would pass, because all_of is true for an empty range.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

}  // namespace

// Reads the attribution from settings_, not from the parameter, which has been moved from by then.
// This relies on settings_ being declared before attribution_.
AdjustSdk::AdjustSdk(AdjustSettings settings) : settings_(std::move(settings)), attribution_(settings_.attribution) {}

AdjustSdk::~AdjustSdk() = default;

bool AdjustSdk::IsValidEventToken(const std::string& token) { return token.size() == 6 && IsLowerAlphanumeric(token); }

void AdjustSdk::Start(AdjustConfig config) {
  if (started_) return Refuse("Start", "already started");
  // A refused token leaves started_ false, so a later Start with a good token still succeeds.
  if (!IsLowerAlphanumeric(config.appToken)) return Refuse("Start", "invalid app token");
  config_ = std::move(config);
  started_ = true;
  calls_.push_back(std::string("Start appToken=<set> environment=") +
                   (config_.environment == AdjustEnvironment::Sandbox ? "sandbox" : "production") +
                   " sendInBackground=" + (config_.sendInBackground ? "true" : "false"));
}

void AdjustSdk::TrackEvent(const AdjustEvent& event) {
  const std::string call = "TrackEvent " + event.token;
  if (RefuseBeforeStart(call)) return;
  // Every check comes before the two appends, so a refused event leaves only its refusal line in
  // the call log and never reaches events_.
  if (!IsValidEventToken(event.token)) return Refuse(call, "invalid event token");
  if (event.revenue && event.currency.empty()) return Refuse(call, "revenue without a currency");
  std::string line = call;
  if (event.revenue) line += " revenue=" + Number(*event.revenue) + " " + event.currency;
  if (!event.transactionId.empty()) line += " transaction=" + event.transactionId;
  calls_.push_back(line);
  events_.push_back(event);
}

void AdjustSdk::TrackAdRevenue(const AdjustAdRevenue& revenue) {
  const std::string call = "TrackAdRevenue " + revenue.source;
  if (RefuseBeforeStart(call)) return;
  if (revenue.source.empty()) return Refuse(call, "no source");
  if (revenue.currency.empty()) return Refuse(call, "revenue without a currency");
  calls_.push_back(call + " " + Number(revenue.revenue) + " " + revenue.currency + " network=" + revenue.network +
                   " unit=" + revenue.unit + " placement=" + revenue.placement);
  adRevenues_.push_back(revenue);
}

void AdjustSdk::GetAdid(std::function<void(const std::string&)> answer) {
  // A refused query drops its callback: the caller gets no answer, not even after a later Start.
  if (RefuseBeforeStart("GetAdid")) return;
  calls_.emplace_back("GetAdid");
  Later(Now() + settings_.deviceIdSeconds, [this, answer = std::move(answer)] { answer(settings_.deviceId); });
}

void AdjustSdk::GetAttribution(std::function<void(const std::optional<AdjustAttribution>&)> answer) {
  if (RefuseBeforeStart("GetAttribution")) return;
  calls_.emplace_back("GetAttribution");
  // The attribution is read when the answer runs. With the default 1 second delay, a question
  // asked at 4.5 and a change at 5.0 give the new attribution at 5.5.
  Later(Now() + settings_.attributionSeconds, [this, answer = std::move(answer)] { answer(attribution_); });
}

void AdjustSdk::RequestTrackingAuthorization(std::function<void(TrackingStatus)> answer) {
  if (RefuseBeforeStart("RequestTrackingAuthorization")) return;
  calls_.emplace_back("RequestTrackingAuthorization");
  Later(Now() + settings_.trackingPromptSeconds,
        [this, answer = std::move(answer)] { answer(settings_.trackingAnswer); });
}

// Takes a point on the clock, not a delay, and does not require Start. The callback is looked up
// when the change happens; if none is set by then, the attribution still changes and is logged.
void AdjustSdk::ScriptAttributionChange(double atRealtime, AdjustAttribution attribution) {
  Later(atRealtime, [this, attribution = std::move(attribution)] {
    attribution_ = attribution;
    calls_.push_back("AttributionChanged " + attribution.trackerToken);
    if (config_.attributionChanged) config_.attributionChanged(attribution);
  });
}

// Returns true when the call was refused, so callers must return at once.
bool AdjustSdk::RefuseBeforeStart(const std::string& call) {
  if (started_) return false;
  Refuse(call, "not started");
  return true;
}

void AdjustSdk::Refuse(const std::string& call, const std::string& reason) {
  std::string line = "Refused " + call + ": " + reason;
  // Copied here and moved on the next line; the other way round would log an empty or unspecified
  // text.
  calls_.push_back(line);
  refusals_.push_back(std::move(line));
}

void AdjustSdk::Later(double dueRealtime, std::function<void()> action) {
  // Never inside the asking call, even when the answer is due at once.
  const double due = std::max(dueRealtime, Now());
  // The token is tested when the action runs, because the actions use the SDK object through a raw
  // pointer.
  Engine::Dispatcher::Main().RunAt(due, [alive = lifetime_.Watch(), action = std::move(action)] {
    if (alive) action();
  });
}

}  // namespace Platform::Attribution
