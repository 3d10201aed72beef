/*
 * Sends conversion events and revenue to the attribution SDK and passes install attribution on to
 * the store and analytics managers. Init starts the SDK, whose later answers fill the stored ad id
 * and attribution. Once-only events and chest counts rest on the player's flags and counters,
 * which are read directly but written through queued commands. A changed attribution is offered to
 * both receivers at once, with a sent flag for each; while the manager is registered, Update
 * serves a receiver that was missing and then leaves the scheduler.
 */
#include "features/analytics/AdjustManager.h"

#include <fmt/format.h>
#include <array>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/UpdateManager.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/Stats.h"
#include "player/Player.h"
#include "player/commands/SetCounterCommand.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IIAPManager.h"

namespace Vevidu::Game {

namespace {

using Platform::Attribution::AdjustAttribution;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AdjustManager"); }

struct Milestone {
  std::int32_t gamesPlayed;
  const char* token;
};

constexpr std::array<Milestone, 9> MatchMilestones = {{
    {1, AdjustManager::match_complete_1},
    {5, AdjustManager::match_complete_5},
    {10, AdjustManager::match_complete_10},
    {15, AdjustManager::match_complete_15},
    {20, AdjustManager::match_complete_20},
    {40, AdjustManager::match_complete_40},
    {60, AdjustManager::match_complete_60},
    {80, AdjustManager::match_complete_80},
    {100, AdjustManager::match_complete_100},
}};

// One kind of turn chest: the event token and the stats action of its first five openings.
struct ChestRow {
  // Compared with the chest type passed in, which also ends the name of the player's counter.
  const char* kind;
  // The index is the number of openings counted before this one, so index 0 is the first opening.
  // The actions below must keep the same order, since one index reads both arrays.
  std::array<const char*, 5> tokens;
  std::array<StatsAction, 5> actions;
};

const std::array<ChestRow, 3>& ChestRows() {
  static const std::array<ChestRow, 3> rows = {{
      {"wood",
       {"wtch01", "wtch02", "wtch03", "wtch04", "wtch05"},
       {StatsAction::wooden_turn_chest_1, StatsAction::wooden_turn_chest_2, StatsAction::wooden_turn_chest_3,
        StatsAction::wooden_turn_chest_4, StatsAction::wooden_turn_chest_5}},
      {"silver",
       {"stch01", "stch02", "stch03", "stch04", "stch05"},
       {StatsAction::silver_turn_chest_1, StatsAction::silver_turn_chest_2, StatsAction::silver_turn_chest_3,
        StatsAction::silver_turn_chest_4, StatsAction::silver_turn_chest_5}},
      {"gold",
       {"gtch01", "gtch02", "gtch03", "gtch04", "gtch05"},
       {StatsAction::golden_turn_chest_1, StatsAction::golden_turn_chest_2, StatsAction::golden_turn_chest_3,
        StatsAction::golden_turn_chest_4, StatsAction::golden_turn_chest_5}},
  }};
  return rows;
}

// Queued and not awaited: a failure shows up as a later fault on the main thread.
void EnqueueUnawaited(game::PlayerCommand command) {
  Common::TaskExtensions::WrapErrors(game::Enqueue(std::move(command)));
}

// The shortest text that reads back as the same amount: 4.99, not 4.990000.
std::string AmountText(double amount) { return fmt::format("{}", amount); }

}  // namespace

// The SDK is held by reference and must outlive the manager. Nothing is sent to it until Init.
AdjustManager::AdjustManager(Platform::Attribution::AdjustSdk& sdk, Settings settings)
    : sdk_(sdk), settings_(std::move(settings)) {}

AdjustManager::~AdjustManager() {
  // Ending the lifetime turns the watches held by the SDK callbacks false, so an answer that comes
  // later does not touch a destroyed manager.
  lifetime_.End();
  Common::UpdateManager::Instance().Deregister(this);
}

// Null when the slot is empty, and also when it holds some other implementation of the interface.
AdjustManager* AdjustManager::Installed() { return dynamic_cast<AdjustManager*>(ServiceLocator::Adjust()); }

void AdjustManager::Init() {
  using Platform::Attribution::AdjustEnvironment;
  // Copied into the callbacks below, which test it before they touch this.
  const auto alive = lifetime_.Watch();
  Platform::Attribution::AdjustConfig config;
  config.appToken = settings_.AppToken;
  config.environment = settings_.SandboxMode ? AdjustEnvironment::Sandbox : AdjustEnvironment::Production;
  config.sendInBackground = true;
  config.attributionChanged = [this, alive](const AdjustAttribution& attribution) {
    if (alive) OnAttributionChanged(attribution);
  };
  sdk_.Start(std::move(config));
  // Comes after Start, so the first event goes to an SDK that has its configuration.
  LogEvent(load_start);
  sdk_.GetAdid([this, alive](const std::string& adid) {
    if (alive) adId_ = adid;
  });
  // Stores the answer without clearing the sent flags, so this attribution alone causes no
  // hand-over; OnAttributionChanged does that. An empty answer leaves the network and campaign at
  // "Unknown".
  sdk_.GetAttribution([this, alive](const std::optional<AdjustAttribution>& attribution) {
    if (alive) attribution_ = attribution;
  });
}

void AdjustManager::LogEvent(const std::string& eventToken) { sdk_.TrackEvent({.token = eventToken}); }

// The flag's name is built from the token: "lgue01" is remembered as "Adjust_lgue01". An unset
// flag reads as -1, and 1 or more means the event was tracked. Without a player it returns false
// and remembers nothing, so a later call can still track the event.
bool AdjustManager::LogEventOnce(const std::string& eventToken) {
  const Player* player = GameState::Player();
  if (player == nullptr) return false;
  const std::string flag = "Adjust_" + eventToken;
  if (player->GetFlag(flag, -1) >= 1) return false;
  EnqueueUnawaited(SetFlagCommand::Create(flag, 1));
  LogEvent(eventToken);
  return true;
}

void AdjustManager::LogPurchase(double amount, const std::string& currency, const std::string& transactionId) {
  sdk_.TrackEvent({.token = purchase, .revenue = amount, .currency = currency, .transactionId = transactionId});
  Log().Error("Attributing " + AmountText(amount) + " " + currency + " transaction id " + transactionId);
}

void AdjustManager::LogSubscriptionRevenue(double amount, const std::string& currency) {
  sdk_.TrackEvent({.token = subscription_revenue, .revenue = amount, .currency = currency});
  Log().Error("Attributing subs revenue " + AmountText(amount) + " " + currency);
}

void AdjustManager::LogAdImpression(const std::string& /*source*/, const std::string& adUnitId,
                                    const std::string& adNetworkName, const std::string& /*country*/,
                                    const std::string& adNetworkPlacement, const std::string& /*placement*/,
                                    const std::string& /*creativeIdentifier*/, double revenue,
                                    const std::string& /*segmentName*/) {
  // Source and currency are fixed values. The placement reported is the ad network's, not the
  // game's own, which is ignored along with the country, creative and segment.
  sdk_.TrackAdRevenue({.source = "applovin_max_sdk",
                       .revenue = revenue,
                       .currency = "USD",
                       .network = adNetworkName,
                       .unit = adUnitId,
                       .placement = adNetworkPlacement});
}

// Expects the record to count the finished match already, since the first milestone needs
// games_played to be 1. The general match_complete event follows on each call, even without a
// player.
void AdjustManager::LogMatchComplete() {
  if (const Player* player = GameState::Player()) {
    const std::int32_t played = player->Record().player_stats().games_played();
    for (const auto& milestone : MatchMilestones) {
      // An exact match, not a threshold: 100 fires its milestone, while 99 and 101 fire none.
      // LogEventOnce stops a second report at the same count.
      if (played == milestone.gamesPlayed) LogEventOnce(milestone.token);
    }
  }
  LogEvent(match_complete);
}

// The counter holds the openings before this one. The third wood chest finds 2, sends "wtch03"
// with wooden_turn_chest_3, and queues the step to 3.
void AdjustManager::FireTurnChestUAStat(const std::string& chestType) {
  const Player* player = GameState::Player();
  if (player == nullptr) return;
  const std::string counter = "chest_opened_" + chestType;
  const std::int32_t opened = player->GetCounterValue(counter);
  // The sixth opening finds 5 and stops here, before the increment, so the counter rests at 5.
  if (opened > 4) return;
  for (const auto& row : ChestRows()) {
    // With the check above, this keeps the index between 0 and 4. A kind without a row sends
    // nothing but still reaches the increment below, so its counter climbs to 5 as well.
    if (chestType != row.kind || opened < 0) continue;
    LogEvent(row.tokens[static_cast<std::size_t>(opened)]);
    Stats::Count(row.actions[static_cast<std::size_t>(opened)]);
  }
  EnqueueUnawaited(SetCounterCommand::Increment(counter, 1));
}

// An empty string means that the day has no token here; the fifth day has its own method,
// FifthLoginDayToken.
std::string AdjustManager::LoginMilestoneToken(std::int32_t loginDays) const {
  switch (loginDays) {
    case 50: return login_day_50;
    case 60: return login_day_60;
    case 100: return login_day_100;
    case 150: return login_day_150;
    default: return {};
  }
}

std::string AdjustManager::InstallNetwork() const { return attribution_ ? attribution_->network : "Unknown"; }

std::string AdjustManager::InstallCampaign() const { return attribution_ ? attribution_->campaign : "Unknown"; }

// Two names differ from the enum's own: NotAsked gives NotDetermined and Allowed gives Authorized.
// A number outside the enum gives "UNKNOWN".
std::string AdjustManager::GetStatStringForStatus(std::int32_t status) {
  switch (status) {
    case IncorrectPlatform: return "ATTrackingManagerAuthorizationStatusIncorrectPlatform";
    case Unavailable: return "ATTrackingManagerAuthorizationStatusUnavailable";
    case NotAsked: return "ATTrackingManagerAuthorizationStatusNotDetermined";
    case Restricted: return "ATTrackingManagerAuthorizationStatusRestricted";
    case Denied: return "ATTrackingManagerAuthorizationStatusDenied";
    case Allowed: return "ATTrackingManagerAuthorizationStatusAuthorized";
    default: return "UNKNOWN";
  }
}

Engine::Task<bool> AdjustManager::DoATTPrompt() { co_return false; }

void AdjustManager::OnAttributionChanged(const AdjustAttribution& attribution) {
  Log().Info("Received new attribution data");
  // Both flags are cleared before either receiver is tried, so a delivery of the previous
  // attribution does not count for this one.
  iapManagerSentLatestAttribution_ = false;
  analyticsManagerSentLatestAttribution_ = false;
  attribution_ = attribution;
  if (auto* store = ServiceLocator::IapManager()) {
    store->ReceiveAdjustAttributionInformation(attribution);
    iapManagerSentLatestAttribution_ = true;
  }
  if (AnalyticsManager::Installed() != nullptr) {
    SendAttributionToAnalytics(attribution);
    analyticsManagerSentLatestAttribution_ = true;
  }
  if (iapManagerSentLatestAttribution_ || analyticsManagerSentLatestAttribution_) {
    // Registers even when both receivers were served just now; the next Update then finds nothing
    // to send and deregisters.
    Common::UpdateManager::Instance().Register(this);
    registered_ = true;
  }
}

void AdjustManager::SendAttributionToAnalytics(const AdjustAttribution& attribution) {
  if (auto* analytics = AnalyticsManager::Installed()) {
    // These arguments are strings, so a swapped pair would still compile; keep them in the
    // callee's order. The ad id comes from the manager's own field and is "Unknown" until the SDK
    // has answered.
    analytics->SetAttribution(attribution.adgroup, adId_, attribution.campaign, attribution.creative,
                              attribution.network, attribution.clickLabel, attribution.trackerName,
                              attribution.trackerToken);
  }
  Stats::Count(StatsAction::adjust_attribution_changed, {{StatsProp::adgroup, attribution.adgroup},
                                                         {StatsProp::adid, adId_},
                                                         {StatsProp::ad_campaign, attribution.campaign},
                                                         {StatsProp::ad_creative, attribution.creative},
                                                         {StatsProp::ad_network, attribution.network},
                                                         {StatsProp::clickLabel, attribution.clickLabel},
                                                         {StatsProp::trackerName, attribution.trackerName},
                                                         {StatsProp::trackerToken, attribution.trackerToken}});
}

// Each receiver is tried separately, so one that already has the attribution does not get it
// again. With the store served and analytics missing, only the analytics half does anything.
void AdjustManager::Update() {
  if (!iapManagerSentLatestAttribution_ && attribution_) {
    if (auto* store = ServiceLocator::IapManager()) {
      store->ReceiveAdjustAttributionInformation(*attribution_);
      iapManagerSentLatestAttribution_ = true;
    }
  }
  if (!analyticsManagerSentLatestAttribution_ && attribution_ && AnalyticsManager::Installed() != nullptr) {
    SendAttributionToAnalytics(*attribution_);
    analyticsManagerSentLatestAttribution_ = true;
  }
  // Until both flags are set the manager stays registered and tries again at its next update.
  if (iapManagerSentLatestAttribution_ && analyticsManagerSentLatestAttribution_) {
    Common::UpdateManager::Instance().Deregister(this);
    registered_ = false;
  }
}

}  // namespace Vevidu::Game
