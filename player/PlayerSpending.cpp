// The player model's spending, ad revenue and ad state.
#include "player/Player.h"

#include <cmath>
#include <stdexcept>
#include <string_view>

#include <google/protobuf/util/json_util.h>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "content/ET.h"
#include "engine/core/Logger.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IAdjustManager.h"
#include "player/ports/IAnalyticsManager.h"
#include "player/ports/IRemoteConfiguration.h"
#include "player/ports/IStats.h"
#include "player/rules/WrappingAdd.h"
#include "schema/game/ads/AdRevenueRecords.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

namespace {

// TrackPurchase writes counters under this prefix and GetIAPPurchaseCount finds them by it, so
// both must keep using the same constant.
constexpr std::string_view kPurchasedPrefix = Player::COUNTER_PURCHASED_PREFIX;
constexpr const char* kAdminAdsDisabled = "admin_ads_disabled";
constexpr const char* kRvAdjustFlag = "rv_adjust";

// Whole dollars rounded up, from cents divided in single precision.
std::string CeilDollars(std::int32_t cents) {
  // 1999 cents become 19.99 and then 20, one cent becomes 1, and zero stays 0. A negative amount
  // moves toward zero, so -150 gives -1. The float cast has to come before the division, because
  // integer division would drop the cents before ceil sees them.
  return std::to_string(static_cast<long long>(std::ceil(static_cast<float>(cents) / 100.0f)));
}

// Takes the token getter as a member pointer so that the null check sits in one place. With no
// adjust service registered, neither the token nor the event is touched.
void LogAttributionEvent(std::string (IAdjustManager::*token)() const) {
  if (auto* adjust = ServiceLocator::Adjust()) adjust->LogEvent((adjust->*token)());
}

}  // namespace

// Keeps one counter per product name and adds the template's list price to the in-app total.
// Subscriptions have a separate total, which TrackSubscriptionPurchase raises.
void Player::TrackPurchase(const game::EntityTemplate& et) {
  IncrementCounter(std::string(kPurchasedPrefix) + ET::GetName(&et), 1);
  // A plain + on two int32 values would be undefined behaviour on overflow, which is why the cent
  // totals go through WrappingAdd.
  record_.set_lifetime_spend_cents(WrappingAdd(record_.lifetime_spend_cents(), et.components().iap().msrp_pennies()));
}

// Reports the purchase to whichever of the three services are registered, then raises the
// subscription total whether or not there were any. An unknown id returns before the first report,
// so it leaves the total as it was.
void Player::TrackSubscriptionPurchase(std::int32_t etid) {
  const game::EntityTemplate* et = ET::Get(etid);
  if (et == nullptr) {
    Engine::Logger::Get("Vevidu.Game.Player")
        .Error("Couldn't track subsciption purchase for missing entity template by id " + std::to_string(etid));
    return;
  }
  const game::IAPComponent& product = et->components().iap();
  // The divisor is a double so that the cents survive: 999 gives 9.99, where an integer division
  // would give 9.
  const double amount = product.msrp_pennies() / 100.0;
  const std::string name = ET::GetName(et);
  if (auto* analytics = ServiceLocator::Analytics()) analytics->LogRevenue(name, amount, 1);
  if (auto* stats = ServiceLocator::Stats()) {
    // The store reports no introductory period of its own here, so the
    // product's free days stand for it.
    stats->Count(StatsAction::subscription_estimated_spend,
                 {{StatsProp::entity_template_name, name},
                  {StatsProp::msrp, amount},
                  {StatsProp::duration_days, product.subscription_duration_days()},
                  {StatsProp::trial_duration_days, product.free_promotion_duration_days()}});
  }
  if (auto* adjust = ServiceLocator::Adjust()) adjust->LogSubscriptionRevenue(amount, "USD");
  record_.set_lifetime_spend_subscription_cents(
      WrappingAdd(record_.lifetime_spend_subscription_cents(), product.msrp_pennies()));
}

void Player::TrackAdsRevenue(double rev, const std::string& currency) {
  if (auto* adjust = ServiceLocator::Adjust()) adjust->LogAdsRevenue(rev, currency);
  // The old total has to be read before the new one is stored, since the milestone count below is
  // the difference between the two.
  const double previous = record_.lifetime_ads_rev_dollars();
  const double total = previous + rev;
  record_.set_lifetime_ads_rev_dollars(total);
  // Doubling and flooring counts the half-dollar marks at or below an amount. Going from 0.40 to
  // 1.60 gives floor(3.2) - floor(0.8) = 3 - 0, for the marks 0.5, 1.0 and 1.5. Landing exactly on
  // a mark counts it, and starting from that mark later does not count it again. A negative
  // revenue gives zero or less, so the loop is skipped.
  const auto milestones = static_cast<long long>(std::floor(total * 2) - std::floor(previous * 2));
  for (long long i = 0; i < milestones; ++i) {
    if (auto* stats = ServiceLocator::Stats()) {
      stats->Count(StatsAction::ad_rev_milestone, {{StatsProp::currency, std::string("USD")}, {StatsProp::value, 0.5}});
    }
    LogAttributionEvent(&IAdjustManager::AdRevMilestoneToken);
  }
}

void Player::LogRvAdjust() {
  // An unset flag reads as 0, so the first-ad event goes out while nothing has yet stored a 1
  // under this name.
  if (GetFlag(kRvAdjustFlag, 0) < 1) {
    LogAttributionEvent(&IAdjustManager::FirstRewardedAdToken);
    // The flag is changed by a queued command and not written to the record here. Enqueue can hand
    // back a null result, and then there is no task to pass to WrapErrors.
    auto set = game::Enqueue(ServiceLocator::SimulationManager(), SetFlagCommand::Create(kRvAdjustFlag, 1));
    if (!set.IsNull()) Common::TaskExtensions::WrapErrors(set);
  }
  // Sent on every call, so the call that reports the first ad sends two events, the first-ad one
  // before this one.
  LogAttributionEvent(&IAdjustManager::RewardedAdToken);
}

// Adds up the counter values and not the number of matching names. With purchased_e_bundle at 2
// and purchased_ at 1 the result is 3, while purchase_other differs at its ninth character and is
// left out.
std::int32_t Player::GetIAPPurchaseCount() const {
  std::int32_t count = 0;
  for (const auto& [name, value] : record_.counters()) {
    if (name.size() >= kPurchasedPrefix.size() && name.compare(0, kPurchasedPrefix.size(), kPurchasedPrefix) == 0) {
      count = WrappingAdd(count, value);
    }
  }
  return count;
}

// Reads the current player from GameState. Having no player gives the same text as a player who
// has spent nothing and has no subscription. Spending 1999 and 500 cents with an active
// subscription gives (20-5s).
std::string Player::GetRevCode() {
  const Player* player = GameState::Player();
  if (player == nullptr) return "(0-0)";
  const auto& record = player->Record();
  return "(" + CeilDollars(record.lifetime_spend_cents()) + "-" +
         CeilDollars(record.lifetime_spend_subscription_cents()) + (player->IsSubscriptionActive() ? "s" : "") + ")";
}

void Player::RecordAdRevenue(const std::string& categoryName, float observedCPM, Common::DateTime currentTime,
                             bool isHighCPM) {
  // Other categories are stored twice, once by price class and once under the plain name: itt with
  // isHighCPM set goes to itt_high and itt. For a banner isHighCPM has no effect.
  if (categoryName != "banner") {
    RecordAdRevenueDetailed(categoryName + (isHighCPM ? "_high" : "_default"), observedCPM, currentTime);
  }
  RecordAdRevenueDetailed(categoryName, observedCPM, currentTime);
}

void Player::RecordAdRevenueDetailed(const std::string& categoryName, float observedCPM, Common::DateTime currentTime) {
  const auto* configuration = ServiceLocator::RemoteConfiguration();
  // The sample limit is read again for each observation, so a changed configuration value applies
  // from the next one recorded. The built-in default serves both a missing service and a missing
  // key.
  const std::int32_t samples = configuration != nullptr
                                   ? configuration->GetInt("ad_cpm_samples", game::DefaultAdCpmSamples)
                                   : game::DefaultAdCpmSamples;
  // Indexing the map creates an empty entry for a category seen for the first time.
  game::AddAdRevenueRecord((*record_.mutable_ad_revenue_records())[categoryName], observedCPM, currentTime, samples);
}

std::int32_t Player::GetTotalLifetimeSpendCents() const {
  return WrappingAdd(record_.lifetime_spend_cents(), record_.lifetime_spend_subscription_cents());
}

float Player::GetTotalLifetimeSpendDollars() const { return static_cast<float>(GetTotalLifetimeSpendCents()) / 100.0f; }

float Player::GetTotalLifetimeIapSpendDollars() const {
  return static_cast<float>(record_.lifetime_spend_cents()) / 100.0f;
}

float Player::GetTotalLifetimeSubscriptionSpendDollars() const {
  return static_cast<float>(record_.lifetime_spend_subscription_cents()) / 100.0f;
}

// Ad revenue is already stored in dollars, so only the spend part is converted from cents: 4498
// cents and 1.02 of ad revenue give 46.0.
float Player::GetTotalLifetimeValueDollars() const {
  return GetTotalLifetimeSpendDollars() + static_cast<float>(record_.lifetime_ads_rev_dollars());
}

Common::JsonValue Player::GenerateMetadata(Common::DateTime currTime) {
  Common::JsonValue metadata = Common::JsonValue::object();
  // The first read of "eng_bucket" enqueues the command that caches it.
  metadata["ProgressionScore"] = GetValueModifiedByEngagement(1, KnownETs::FeatureHighScoreEvent, "eng_bucket");
  metadata["Coins"] = GetResourceValue(KnownETs::Coins, currTime, true);
  metadata["XpLevel"] = PlayerLevel();
  // The MatchStats key is left out when the record has no statistics. When present it holds JSON
  // text as a string, not a nested object, so a reader has to parse it a second time.
  if (record_.has_player_stats()) {
    std::string stats;
    const auto status = google::protobuf::util::MessageToJsonString(record_.player_stats(), &stats);
    if (!status.ok()) throw std::runtime_error("The match statistics have no JSON form: " + status.ToString());
    metadata["MatchStats"] = stats;
  }
  return metadata;
}

bool Player::AreAdsDisabled() const { return AreAdsDisabledReason().has_value(); }

// The first matching reason wins, so the order decides what is reported: a complimentary account
// that also subscribes yields gratis_account. AreAdsDisabled relies on this method, so a new
// reason added here also turns ads off there.
std::optional<std::string> Player::AreAdsDisabledReason() const {
  if (GetCounterValue(kAdminAdsDisabled) > 0) return "admin_disabled";
  if (record_.gratis_account()) return "gratis_account";
  if (IsSubscriptionActive()) return IsTrialActive() ? "subscriber_trial" : "subscriber";
  return std::nullopt;
}

// The cache is a reference to the caller's member, filled on the first hit and returned from then
// on without another lookup. A miss leaves it null, so the next call searches again. The pointer
// leads into the entity template and is valid only as long as that template is.
const game::AdTuningComponent* Player::AdTuningOf(std::int32_t etid, const game::AdTuningComponent*& cache) {
  if (cache != nullptr) return cache;
  const game::EntityTemplate* et = GetEntityTemplateById(etid);
  if (et != nullptr && et->components().has_ad_tuning()) cache = &et->components().ad_tuning();
  return cache;
}

const game::AdTuningComponent* Player::ForcedInterstitialTuning() {
  return AdTuningOf(KnownETs::InterstitialAdEtid, forcedInterstitialTuning_);
}

const game::AdTuningComponent* Player::AdBarTuning() { return AdTuningOf(KnownETs::MainAdBarEtid, adBarTuning_); }

// Uses find so that asking about an unknown id adds no entry to the record. The result points into
// the record and is null when there is no ladder.
const game::AdLadderState* Player::GetAdLadderState(std::int32_t entityTemplateId) const {
  const auto found = record_.ad_ladders().find(entityTemplateId);
  return found != record_.ad_ladders().end() ? &found->second : nullptr;
}

void Player::LogIttFeedback(bool success) {
  // The separate init flag tells a score that was never set from one that has dropped to 0, so the
  // start value of 100 is applied once.
  if (!record_.itt_quality_score_init()) {
    record_.set_itt_quality_score_init(true);
    record_.set_itt_quality_score(100);
  }
  // One success makes up for two failures. The clamp holds the ends: 98 + 4 stops at 100, and 1 -
  // 2 stops at 0.
  const std::int32_t score = record_.itt_quality_score() + (success ? 4 : -2);
  record_.set_itt_quality_score(std::clamp(score, 0, 100));
}

bool Player::HasEverLoadedHighCPM() const {
  return record_.high_cpm_itt_load_count() + record_.high_cpm_rv_load_count() > 0;
}

}  // namespace Vevidu::Game
