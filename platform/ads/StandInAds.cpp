/*
 * Plays a whole ad lifecycle from scripts and seeded draws. For full-screen formats, Load picks an
 * outcome at once, AnswerLoad runs the auction later and stores the ad in loaded_, and Show takes
 * it out and passes it to StartShow and in the end Close. Banners and MRECs run a parallel path
 * through Create, LoadPlaced and AnswerPlaced, with ScheduleRefresh as their timer. Delayed steps
 * go through Later and are not cancelled, so generation counters let an outdated step recognise
 * itself and do nothing.
 */
#include "platform/ads/StandInAds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "platform/ads/BannerBar.h"
#include "platform/ads/DebuggerOverlay.h"
#include "platform/ads/PlaceholderAdView.h"

namespace Platform::Ads {
namespace {

double Now() { return Engine::Clock::Main().RealtimeSinceStartupPrecise(); }

std::string Flag(bool value) { return value ? "true" : "false"; }

std::string Decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Rounds to the nearest millisecond, as in 1.25 s to 1250; a plain cast would drop one whenever
// the product lands just below a whole number.
std::int64_t Millis(double seconds) { return std::llround(seconds * 1000); }

bool IsFullScreen(AdFormat format) {
  return format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::AppOpen;
}

AdErrorInfo Error(int code, std::string message) { return {code, std::move(message), "", std::nullopt}; }

}  // namespace

// The seed is read from settings_, not from the moved-from parameter, which works because
// settings_ is declared before random_. A log passed in is not owned and has to stay alive as long
// as calls are made.
StandInAds::StandInAds(StandInAdsSettings settings, AdCallLog* log)
    : settings_(std::move(settings)), log_(log != nullptr ? log : &ownLog_), random_(settings_.seed) {}

// Defined here because the header only forward-declares BannerBar, DebuggerOverlay and
// PlaceholderAdView, and unique_ptr needs their full types to delete them.
StandInAds::~StandInAds() = default;

// The log notes just whether a key was given, not the key. initializing_ is not cleared again, so
// a second call is ignored even if the first is still waiting or, with no initSeconds, will not
// finish.
void StandInAds::Initialize(const std::string& key, const std::string& userId, bool verbose) {
  log_->Add("Initialize key=" + std::string(key.empty() ? "<empty>" : "<set>") + " userId=" + userId +
            " verbose=" + Flag(verbose));
  // The SDK does not start without an account key, nor twice.
  if (key.empty() || initializing_) return;
  initializing_ = true;
  userId_ = userId;
  verbose_ = verbose;
  if (!settings_.initSeconds) return;
  Later(*settings_.initSeconds, [this] {
    // Set before the event, so a handler that calls Load from inside it is already served.
    initialized_ = true;
    initializedEvent_.Raise(SdkConfiguration{settings_.countryCode});
  });
}

void StandInAds::SetMuted(bool muted) {
  log_->Add("SetMuted " + Flag(muted));
  muted_ = muted;
}

void StandInAds::SetAdvertiserTrackingEnabled(bool enabled) {
  log_->Add("SetAdvertiserTrackingEnabled " + Flag(enabled));
  tracking_ = enabled;
}

ConsentAnswer StandInAds::AdditionalConsentStatus(int providerId) const {
  const auto found = settings_.additionalConsent.find(providerId);
  if (found == settings_.additionalConsent.end()) return ConsentAnswer::Unknown;
  return found->second ? ConsentAnswer::Yes : ConsentAnswer::No;
}

// The value is described for the log before it is moved into extras_. A later call with the same
// unit and key replaces the earlier value, so a fresh bid supersedes one that no auction has used
// yet.
void StandInAds::SetLocalExtraParameter(const std::string& adUnitId, const std::string& key, LocalExtraValue value) {
  std::string shown;
  if (const auto* text = std::get_if<std::string>(&value)) shown = *text;
  if (const auto* bid = std::get_if<PreBid>(&value)) shown = "bid cpm=" + Decimal(bid->cpm);
  if (const auto* error = std::get_if<PreBidError>(&value)) shown = "error code=" + std::to_string(error->code);
  log_->Add("SetLocalExtraParameter " + adUnitId + " " + key + "=" + shown);
  extras_[adUnitId][key] = std::move(value);
}

const LocalExtraValue* StandInAds::LocalExtraParameter(const std::string& adUnitId, const std::string& key) const {
  const auto unit = extras_.find(adUnitId);
  if (unit == extras_.end()) return nullptr;
  const auto found = unit->second.find(key);
  return found == unit->second.end() ? nullptr : &found->second;
}

void StandInAds::ShowMediationDebugger() {
  log_->Add("ShowMediationDebugger");
  OpenDebuggerOverlay("mediation");
}

void StandInAds::ShowCreativeDebugger() {
  log_->Add("ShowCreativeDebugger");
  OpenDebuggerOverlay("creative");
}

// The name is kept even without a window, for OpenDebugger to report. The lines are gathered now
// but the overlay is built on a later dispatch, so it shows the state at the time of the call.
void StandInAds::OpenDebuggerOverlay(const std::string& which) {
  debuggerName_ = which;
  if (!settings_.adsInWindow) return;
  std::vector<std::string> lines{"SDK " + settings_.sdkVersion,
                                 std::string("Initialised: ") + (initialized_ ? "yes" : "no")};
  if (which == "mediation") {
    for (const auto& network : settings_.networks) lines.push_back(network.name + " " + network.adapterVersion);
  } else {
    lines.emplace_back(showing_ ? "Creative " + showing_->info.creativeIdentifier : "No ad on screen");
  }
  const std::string title = which == "mediation" ? "Mediation debugger" : "Creative debugger";
  Later(0, [this, title, lines] { debugger_ = std::make_unique<DebuggerOverlay>(title, lines); });
}

std::optional<std::string> StandInAds::OpenDebugger() const {
  if (debuggerName_.empty()) return std::nullopt;
  if (settings_.adsInWindow && (debugger_ == nullptr || !debugger_->IsOpen())) return std::nullopt;
  return debuggerName_;
}

FullScreenAdEvents& StandInAds::Events(AdFormat format) {
  if (format == AdFormat::Rewarded) return rewarded_;
  if (format == AdFormat::AppOpen) return appOpen_;
  return interstitial_;
}

PlacedAdEvents& StandInAds::PlacedEvents(AdFormat format) { return format == AdFormat::MRec ? mrec_ : banner_; }

std::string StandInAds::Describe(AdFormat format, const std::string& adUnitId) {
  return std::string(AdFormatName(format)) + " " + adUnitId;
}

void StandInAds::Later(double seconds, std::function<void()> action) {
  // Never inside the asking call, even when the answer is due at once.
  Engine::Dispatcher::Main().RunAt(Now() + std::max(seconds, 0.0),
                                   [alive = lifetime_.Watch(), action = std::move(action)] {
                                     if (alive) action();
                                   });
}

LoadOutcome StandInAds::NextLoad(const std::string& adUnitId) {
  if (auto scripted = scripts_[adUnitId].NextLoad()) return *scripted;
  // A draw can be exactly 0 or 1: a rate of 0 never fills, one of 1 always does.
  const float draw = random_.NextFraction();
  // The separate test for zero is needed because a draw of exactly 0 is not greater than a rate of
  // 0 and would otherwise fill. A no-fill uses one draw and a fill two, so changing this order
  // changes what a seed produces.
  if (settings_.fillRate <= 0 || draw > settings_.fillRate) return LoadOutcome::NoFill(settings_.loadSeconds);
  // With the default range of 1 to 20, a draw of 0.5 gives a CPM of 1 + 19 * 0.5 = 10.5, which is
  // 0.0105 dollars for one impression.
  const double cpm = settings_.cpmMin + (settings_.cpmMax - settings_.cpmMin) * random_.NextFraction();
  return LoadOutcome::Fill(cpm / 1000, settings_.loadSeconds);
}

ShowOutcome StandInAds::NextShow(const std::string& adUnitId) {
  if (auto scripted = scripts_[adUnitId].NextShow()) return *scripted;
  return settings_.adsInWindow ? ShowOutcome::AskPlayer() : settings_.defaultShow;
}

// Compares both sides as CPM. A fill worth 0.01 an impression counts as 10, so a bid of 15 wins
// and earns 0.015, while a bid of 5 loses, and so does one of exactly 10. A no-fill counts as 0,
// which a positive bid beats, but a waterfall error fails the load whatever the bid.
StandInAds::Auctioned StandInAds::Auction(AdFormat format, const std::string& adUnitId, const LoadOutcome& outcome) {
  AdWaterfallInfo waterfall{"Stand-in waterfall", "control", Millis(outcome.latencySeconds), {}};
  const bool filled = outcome.kind == LoadOutcome::Kind::Fill;
  AdNetworkResponse network{outcome.networkName, waterfall.latencyMillis, std::nullopt, false};
  if (!filled) network.errorCode = outcome.kind == LoadOutcome::Kind::NoFill ? AdErrorCodes::NoFill : outcome.errorCode;
  waterfall.networkResponses.push_back(network);

  // A bid serves one auction; an error attached in its place changes nothing.
  std::optional<PreBid> bid;
  if (auto unit = extras_.find(adUnitId); unit != extras_.end()) {
    if (auto found = unit->second.find(BidResponseParameter); found != unit->second.end()) {
      if (const auto* attached = std::get_if<PreBid>(&found->second)) bid = *attached;
      // Removed before the winner is known, so the bid is spent even if it loses or the waterfall
      // ends in an error.
      unit->second.erase(found);
    }
  }
  if (bid) waterfall.networkResponses.push_back({settings_.biddingNetworkName, 0, std::nullopt, true});

  const double waterfallCpm = filled ? outcome.revenue * 1000 : 0;
  const bool bidWins = bid && outcome.kind != LoadOutcome::Kind::Error && bid->cpm > waterfallCpm;
  if (!filled && !bidWins) {
    const bool noFill = outcome.kind == LoadOutcome::Kind::NoFill;
    AdErrorInfo error = noFill ? Error(AdErrorCodes::NoFill, "No Fill") : Error(outcome.errorCode, outcome.message);
    error.adLoadFailureInfo =
        noFill ? "No network of the waterfall had an ad" : outcome.networkName + ": " + outcome.message;
    error.waterfallInfo = waterfall;
    return error;
  }
  AdInfo info;
  info.adUnitId = adUnitId;
  info.format = format;
  info.networkName = bidWins ? settings_.biddingNetworkName : outcome.networkName;
  info.networkPlacement = info.networkName + "/" + adUnitId;
  info.creativeIdentifier = "creative-" + std::to_string(++creatives_);
  info.revenue = bidWins ? bid->cpm / 1000 : outcome.revenue;
  info.waterfallInfo = waterfall;
  if (bidWins) info.dspName = settings_.biddingDspName;
  return info;
}

// The outcome is fixed now and merely delivered later, so a script changed in the meantime does
// not affect a load under way. A load dropped before initialisation uses up no script entry.
void StandInAds::Load(AdFormat format, const std::string& adUnitId) {
  log_->Add("Load " + Describe(format, adUnitId));
  // Before "initialised" the SDK drops loads without a word.
  if (!initialized_ || !IsFullScreen(format)) return;
  const LoadOutcome outcome = NextLoad(adUnitId);
  Later(outcome.latencySeconds, [this, format, adUnitId, outcome] { AnswerLoad(format, adUnitId, outcome); });
}

void StandInAds::AnswerLoad(AdFormat format, const std::string& adUnitId, const LoadOutcome& outcome) {
  auto result = Auction(format, adUnitId, outcome);
  if (auto* error = std::get_if<AdErrorInfo>(&result)) return Events(format).loadFailed.Raise(adUnitId, *error);
  auto& info = std::get<AdInfo>(result);
  std::optional<double> expiresAt;
  if (outcome.expiresAfterSeconds) expiresAt = Now() + *outcome.expiresAfterSeconds;
  // A newer fill replaces an ad not shown yet, while a failed load leaves it in place. Stored
  // before the event, so a handler can call Show at once.
  loaded_[{format, adUnitId}] = {info, expiresAt};
  Events(format).loaded.Raise(adUnitId, info);
}

// An expired ad stays in the map but no longer counts as ready: filled at 1.5 with 0.25 s to live,
// it is ready before 1.75 and not at 1.75.
bool StandInAds::IsReady(AdFormat format, const std::string& adUnitId) const {
  const auto found = loaded_.find({format, adUnitId});
  if (found == loaded_.end()) return false;
  return !found->second.expiresAt || Now() < *found->second.expiresAt;
}

void StandInAds::Show(AdFormat format, const std::string& adUnitId, const std::string& placement,
                      const std::string& customData) {
  log_->Add("Show " + Describe(format, adUnitId) + " placement=" + placement + " customData=" + customData);
  AdInfo none;
  none.adUnitId = adUnitId;
  none.format = format;
  none.placement = placement;
  if (!IsFullScreen(format)) return;
  if (showing_) {
    return FailDisplay(format, adUnitId, Error(AdErrorCodes::AnotherAdShowing, "Another ad is on screen"), none);
  }
  if (!IsReady(format, adUnitId)) {
    return FailDisplay(format, adUnitId, Error(AdErrorCodes::NotReady, "No ad is ready"), none);
  }
  // A loaded ad serves one show.
  auto node = loaded_.extract({format, adUnitId});
  // IsReady has just found the entry, so the node is not empty. Taking it out before the outcome
  // is known means that a show that fails to display uses up its ad as well.
  AdInfo info = std::move(node.mapped().info);
  info.placement = placement;
  const ShowOutcome outcome = NextShow(adUnitId);
  if (outcome.kind == ShowOutcome::Kind::FailsToDisplay) return FailDisplay(format, adUnitId, outcome.error, info);
  StartShow(format, adUnitId, std::move(info), outcome);
}

void StandInAds::FailDisplay(AdFormat format, const std::string& adUnitId, AdErrorInfo error, AdInfo info) {
  Later(0, [this, format, adUnitId, error = std::move(error), info = std::move(info)] {
    Events(format).displayFailed.Raise(adUnitId, error, info);
  });
}

// Takes the screen at once, although displayed comes after displaySeconds, so a second Show in
// between is refused. Both timers count from this call: with a display delay of 0.5 and 5 seconds
// of watching, the close comes at 5.5.
void StandInAds::StartShow(AdFormat format, const std::string& adUnitId, AdInfo info, const ShowOutcome& outcome) {
  showing_ = ShowingAd{format, info};
  const int generation = ++showGeneration_;
  Later(outcome.displaySeconds, [this, format, adUnitId, info, generation, outcome] {
    if (generation != showGeneration_) return;
    Events(format).displayed.Raise(adUnitId, info);
    if (info.revenue > 0) Events(format).revenuePaid.Raise(adUnitId, info);
    if (outcome.kind == ShowOutcome::Kind::AskPlayer) OpenPlaceholder();
  });
  const double end = outcome.displaySeconds + outcome.watchSeconds;
  switch (outcome.kind) {
    case ShowOutcome::Kind::Watched:
      return Later(end, [this, generation] {
        if (generation == showGeneration_) Close(true, std::nullopt);
      });
    case ShowOutcome::Kind::RewardAfterClose:
      return Later(end, [this, generation, delay = outcome.rewardAfterCloseMillis / 1000] {
        if (generation == showGeneration_) Close(true, delay);
      });
    case ShowOutcome::Kind::ClosedEarly:
      return Later(end, [this, generation] {
        if (generation == showGeneration_) Close(false, std::nullopt);
      });
    // No close is queued for these: the player's answer ends an AskPlayer show, and NeverCloses
    // keeps the screen taken.
    case ShowOutcome::Kind::NeverCloses:
    case ShowOutcome::Kind::FailsToDisplay:
    case ShowOutcome::Kind::AskPlayer: return;
  }
}

void StandInAds::OpenPlaceholder() {
  // The player's answer comes after the click, when this stand-in may be gone.
  auto closed = [this, alive = lifetime_.Watch(), generation = showGeneration_](bool watched) {
    if (alive && generation == showGeneration_ && showing_) Close(watched, std::nullopt);
  };
  placeholder_ = std::make_unique<PlaceholderAdView>(showing_->format, showing_->info, settings_.countdownSeconds,
                                                     std::move(closed));
}

// Needs showing_ to be set, which callers ensure by comparing generations. The ad is copied and
// the state cleared before events go out, so a handler of hidden can show the next ad straight
// away. A reward with a delay is not tied to the generation and arrives even when another ad is
// already up.
void StandInAds::Close(bool watched, std::optional<double> rewardDelaySeconds) {
  const ShowingAd shown = *showing_;
  showing_.reset();
  placeholder_.reset();
  ++showGeneration_;
  auto& events = Events(shown.format);
  const std::string unit = shown.info.adUnitId;
  const bool rewards = watched && shown.format == AdFormat::Rewarded;
  if (rewards && !rewardDelaySeconds) events.rewardReceived.Raise(unit, settings_.reward, shown.info);
  events.hidden.Raise(unit, shown.info);
  if (rewards && rewardDelaySeconds) {
    Later(*rewardDelaySeconds,
          [this, shown, unit] { Events(shown.format).rewardReceived.Raise(unit, settings_.reward, shown.info); });
  }
}

// A full-screen ad of this unit takes the click alone; otherwise the unit's placed ads get it if
// they are visible and filled. The ad is copied now, so a refresh before delivery does not change
// which one was clicked.
void StandInAds::Click(const std::string& adUnitId) {
  log_->Add("Click " + adUnitId);
  if (showing_ && showing_->info.adUnitId == adUnitId) {
    return Later(0, [this, format = showing_->format, info = showing_->info] {
      Events(format).clicked.Raise(info.adUnitId, info);
    });
  }
  for (const auto& [key, placed] : placed_) {
    if (key.second != adUnitId || !placed.visible || !placed.current) continue;
    Later(0, [this, format = key.first, info = *placed.current] {
      PlacedEvents(format).clicked.Raise(info.adUnitId, info);
    });
  }
}

StandInAds::PlacedAd* StandInAds::FindPlaced(AdFormat format, const std::string& adUnitId, const std::string& call) {
  log_->Add(call + " " + Describe(format, adUnitId));
  const auto found = placed_.find({format, adUnitId});
  return found == placed_.end() ? nullptr : &found->second;
}

// Creating a unit that still exists resets its entry, and the raised generation cuts off load
// answers and refresh ticks of the former view. Before initialisation the first load is dropped
// but the timer still starts, so the ad can load at a later tick.
void StandInAds::Create(AdFormat format, const std::string& adUnitId, AdViewPosition position) {
  log_->Add("Create " + Describe(format, adUnitId) + " position=" + std::to_string(static_cast<int>(position)));
  if (IsFullScreen(format)) return;
  const UnitKey key{format, adUnitId};
  auto& placed = placed_[key];
  placed.position = position;
  placed.visible = false;
  placed.refreshing = true;
  placed.unpaid.reset();
  placed.current.reset();
  ++placed.generation;
  if ((settings_.adsInWindow || settings_.bannersInWindow) && format == AdFormat::Banner) {
    placed.bar = std::make_unique<BannerBar>(position, settings_.isTablet);
  }
  LoadPlaced(key);
  ScheduleRefresh(key, placed.generation);
}

void StandInAds::SetBackgroundColor(AdFormat format, const std::string& adUnitId, Engine::Color color) {
  auto* placed = FindPlaced(format, adUnitId,
                            "SetBackgroundColor " + Decimal(color.r) + "," + Decimal(color.g) + "," + Decimal(color.b) +
                                "," + Decimal(color.a));
  if (placed != nullptr && placed->bar) placed->bar->SetColor(color);
}

// Showing a visible ad again does nothing. The exchange empties unpaid as it reads it, so hiding
// and showing the same ad once more does not pay twice.
void StandInAds::ShowPlaced(AdFormat format, const std::string& adUnitId) {
  auto* placed = FindPlaced(format, adUnitId, "ShowPlaced");
  if (placed == nullptr || placed->visible) return;
  placed->visible = true;
  DrawBar(*placed);
  if (auto unpaid = std::exchange(placed->unpaid, std::nullopt)) {
    Later(0, [this, format, adUnitId, info = *unpaid] { PlacedEvents(format).revenuePaid.Raise(adUnitId, info); });
  }
}

void StandInAds::HidePlaced(AdFormat format, const std::string& adUnitId) {
  auto* placed = FindPlaced(format, adUnitId, "HidePlaced");
  if (placed == nullptr) return;
  placed->visible = false;
  DrawBar(*placed);
}

void StandInAds::Destroy(AdFormat format, const std::string& adUnitId) {
  if (FindPlaced(format, adUnitId, "Destroy") != nullptr) placed_.erase({format, adUnitId});
}

// The flag does not stop the timer: ticks go on and skip their load. Paused at 10 and resumed at
// 70 with a period of 30, the next load comes at 90, not at 100.
void StandInAds::StopAutoRefresh(AdFormat format, const std::string& adUnitId) {
  if (auto* placed = FindPlaced(format, adUnitId, "StopAutoRefresh")) placed->refreshing = false;
}

void StandInAds::StartAutoRefresh(AdFormat format, const std::string& adUnitId) {
  if (auto* placed = FindPlaced(format, adUnitId, "StartAutoRefresh")) placed->refreshing = true;
}

// Loads even while the ad is hidden or its refresh is paused, and leaves the refresh timer as it
// was.
void StandInAds::Reload(AdFormat format, const std::string& adUnitId) {
  if (FindPlaced(format, adUnitId, "Reload") != nullptr) LoadPlaced({format, adUnitId});
}

void StandInAds::LoadPlaced(const UnitKey& key) {
  if (!initialized_) return;
  const LoadOutcome outcome = NextLoad(key.second);
  Later(outcome.latencySeconds,
        [this, key, generation = placed_[key].generation, outcome] { AnswerPlaced(key, generation, outcome); });
}

void StandInAds::AnswerPlaced(const UnitKey& key, int generation, const LoadOutcome& outcome) {
  const auto found = placed_.find(key);
  // A destroyed ad, or one created again since, takes no answer.
  if (found == placed_.end() || found->second.generation != generation) return;
  auto result = Auction(key.first, key.second, outcome);
  auto& events = PlacedEvents(key.first);
  if (auto* error = std::get_if<AdErrorInfo>(&result)) return events.loadFailed.Raise(key.second, *error);
  const auto& info = std::get<AdInfo>(result);
  // A failed load has returned above, so the ad already in the view stays there and can still be
  // clicked.
  found->second.current = info;
  DrawBar(found->second);
  events.loaded.Raise(key.second, info);
  // The handler may have destroyed the ad.
  const auto still = placed_.find(key);
  if (still == placed_.end() || still->second.generation != generation) return;
  // Visibility is read after the handler, which may have shown or hidden the ad. A hidden load
  // replaces an older unpaid one, so the next show pays for the newest alone.
  if (still->second.visible) {
    events.revenuePaid.Raise(key.second, info);
  } else {
    still->second.unpaid = info;
  }
}

void StandInAds::DrawBar(PlacedAd& placed) {
  // A view that holds no ad yet draws nothing, as a real one stays empty until its first fill.
  if (placed.bar) placed.bar->SetVisible(placed.visible && placed.current.has_value());
}

// A tick queues the next one until it finds the entry gone or its generation changed. It does so
// while the ad is hidden or paused too, which keeps the beat counted from Create.
void StandInAds::ScheduleRefresh(const UnitKey& key, int generation) {
  Later(settings_.refreshSeconds, [this, key, generation] {
    const auto found = placed_.find(key);
    if (found == placed_.end() || found->second.generation != generation) return;
    if (found->second.visible && found->second.refreshing) LoadPlaced(key);
    ScheduleRefresh(key, generation);
  });
}

}  // namespace Platform::Ads
