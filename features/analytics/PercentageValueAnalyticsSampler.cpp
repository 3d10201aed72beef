/*
 * Decides whether an event is reported by comparing a per-event rate, scaled by country, with a
 * value the derived class supplies. Init fills the rate table, and LoadInstrumentConfiguration
 * then lays settings over it, so Init has to run first or it would replace the loaded rates. Each
 * decision looks up the event's rate, falls back to the wildcard and multiplies by the country's
 * factor. The global rate takes the same path with the wildcard as its event name. The country is
 * read anew at each lookup, so a geo result that arrives late still takes effect.
 */
#include "features/analytics/PercentageValueAnalyticsSampler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "common/hub/GameState.h"
#include "features/analytics/StatsNames.h"

namespace Vevidu::Game {

namespace {

// Anything smaller than the least normal float counts as zero, so a product of tiny factors does
// too.
bool IsZero(float rate) { return std::fabs(rate) < std::numeric_limits<float>::min(); }

// A multiplier as the settings give it: a number, null (0), or a number's text.
float Multiplier(const std::string& country, const nlohmann::ordered_json& value) {
  if (value.is_null()) return 0;
  if (value.is_number()) return value.get<float>();
  if (value.is_boolean()) return value.get<bool>() ? 1.0F : 0.0F;
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    std::size_t used = 0;
    // stof stops at the first character that does not fit: "1.5x" gives 1.5 with 3 of 4 characters
    // used, and so ends in the throw below. Text with no number at its start, or one too large for
    // a float, makes stof itself throw.
    const float parsed = std::stof(text, &used);
    if (used == text.size()) return parsed;
  }
  throw std::invalid_argument("country modifier for " + country + " is not a number: " + value.dump());
}

}  // namespace

// Rates are percentages: 100 lets an event through for compare values below 100, and 0 holds it
// back. An event not listed gets the wildcard's 100, so a new chatty event needs its own entry.
// This replaces the whole table but leaves the country factors, the exclusions and the enabled
// flag as they are.
void PercentageValueAnalyticsSampler::Init() {
  configs_ = {
      {Wildcard, 100},
      {"iap_transaction_initiated", 100},
      {"iap_transaction_completed", 100},
      {"iap_transaction_failed", 100},
      {"iap_transaction_failed_no_mapping", 100},
      {"subscription_transaction_initiated", 100},
      {"subscription_transaction_completed", 100},
      {"subscription_transaction_failed", 100},
      {"subscription_transaction_failed_no_mapping", 100},
      {"interstitial_impression_ecpm", 100},
      {"interstitial_impression_ecpm_highcpm", 100},
      {"rewarded_impression_ecpm", 100},
      {"rewarded_impression_ecpm_highcpm", 100},
      {"banner_clicked", 10},
      {"leagues_view_divisions", 10},
      {"interstitial_planner_prompt", 10},
      {"load_complete", 5},
      {"interstitial_attempt_to_show", 5},
      {"rewarded_attempt_to_show", 5},
      {"load_step_complete", 1},
      {"load_step_failed", 1},
      {"interstitial_impression", 1},
      {"interstitial_clicked", 1},
      {"interstitial_load_started", 1},
      {"interstitial_load_succeeded", 1},
      {"interstitial_load_failed", 1},
      {"interstitial_load_failed_highcpm", 1},
      {"rewarded_impression", 1},
      {"rewarded_clicked", 1},
      {"rewarded_load_started", 1},
      {"rewarded_load_succeeded", 1},
      {"rewarded_load_failed", 1},
      {"rewarded_load_failed_highcpm", 1},
      {"banner_impression", 1},
      {"banner_impression_ecpm", 1},
      {"ad_rev_milestone", 1},
      {"leagues_add_points", 1},
      {"chat_send_message", 1},
      {"chat_receive_message", 1},
      {"chat_send_canned_message", 1},
      {"chat_receive_canned_message", 1},
      {"fps", 1},
      {"low_memory_alert", 1},
      {"interstitial_load_started_highcpm", 0},
      {"interstitial_load_succeeded_highcpm", 0},
      {"rewarded_load_started_highcpm", 0},
      {"rewarded_load_succeeded_highcpm", 0},
      {"leagues_start_tutorial", 0},
      {"forced_restart", 0},
      {"dau", 0},
      {"econ_wallet", 0},
      {"iap_catalog_loaded", 0},
      {"att_prompt", 0},
      {"att_prompt_soft_accept", 0},
      {"att_prompt_soft_cancel", 0},
      {"att_native_result", 0},
      {"motd_view", 0},
      {"motd_click", 0},
      {"app_soft_review_clicked", 0},
      {"app_soft_review_displayed", 0},
      {"app_soft_review_dismissed", 0},
      {"app_soft_review_feedback_displayed", 0},
      {"app_soft_review_feedback_dismissed", 0},
      {"xpromo_viewed", 0},
      {"xpromo_dismissed", 0},
      {"xpromo_clicked", 0},
      {"profile_updated", 0},
      {"application_start", 0},
      {"application_suspend", 0},
      {"application_resume", 0},
      {"popup_opened", 0},
      {"popup_closed", 0},
      {"daily_puzzle_start", 0},
      {"daily_puzzle_retry", 0},
      {"daily_puzzle_resume", 0},
      {"shop_change_tab", 0},
      {"shop_begin_currency_purchase", 0},
      {"shop_begin_iap_purchase", 0},
      {"level_complete", 0},
      {"level_start", 0},
      {"powerup_gumdrops", 0},
      {"powerup_bullseye", 0},
      {"powerup_rockets", 0},
      {"powerup_bunnies", 0},
      {"play_incorrect_word", 0},
      {"play_word", 0},
      {"daily_bonus_eligible", 0},
      {"daily_bonus_claim", 0},
      {"bonus_word_capped", 0},
      {"pn_prompt", 0},
  };
}

// Erasing first keeps one entry per action; the new one goes to the end. The item must not refer
// to an element of this table, since the erase would move or destroy it before it is copied.
void PercentageValueAnalyticsSampler::AddOrOverwriteConfig(const SamplingConfigItem& item) {
  std::erase_if(configs_, [&](const SamplingConfigItem& kept) { return kept.action == item.action; });
  configs_.push_back(item);
}

void PercentageValueAnalyticsSampler::AddOrOverwriteConfig(StatsAction action, float sampleRate) {
  AddOrOverwriteConfig({StatsNames::Of(action), sampleRate});
}

void PercentageValueAnalyticsSampler::AddOrOverwriteCountryConfig(const std::string& countryIso, float multiplier) {
  countryMultipliers_[countryIso] = multiplier;
}

float PercentageValueAnalyticsSampler::RateFromConfig(const std::string& action) const {
  // An exact item beats the wildcard; among equals the earlier one wins.
  int bestDepth = -1;
  // Stays null when neither the action nor the wildcard is in the table, as before Init; the rate
  // is then 100.
  const SamplingConfigItem* best = nullptr;
  for (const auto& item : configs_) {
    // Asked for the wildcard itself, this matches as exact, which is how the global rate is found.
    const int depth = item.action == action ? 1 : (item.action == Wildcard ? 0 : -1);
    if (depth > bestDepth) {
      bestDepth = depth;
      best = &item;
    }
  }
  return best != nullptr ? best->sampleRate : 100.0F;
}

float PercentageValueAnalyticsSampler::CountryMultiplier(const std::string& action) const {
  // An excluded action keeps its plain rate in every country.
  if (countryExcludedActions_.contains(action)) return 1;
  const auto& geo = GameState::GeoIpCountryIso();
  // Without a geo result the settings can still steer the rate through an "UNKNOWN" entry. A
  // country with no entry gets the factor 1.
  const auto found = countryMultipliers_.find(geo ? *geo : std::string("UNKNOWN"));
  return found != countryMultipliers_.end() ? found->second : 1.0F;
}

// sampleRate receives the rate used, also when the event is held back by the comparison. With a
// table rate of 10 and a country factor of 0.5 the rate is 5: a compare value of 4.9 fires and 5
// does not. The product is not capped, so 100 with a factor of 2 reports 200.
bool PercentageValueAnalyticsSampler::ShouldFireCount(const std::string& action, float& sampleRate) {
  sampleRate = 100;
  if (!enabled_) {
    sampleRate = 0;
    return false;
  }
  // Without a sample rate set, the table and country factors are not consulted and the event fires
  // at 100.
  if (!IsSampleRateSet()) return true;
  const float rate = RateFromConfig(action) * CountryMultiplier(action);
  if (IsZero(rate)) {
    sampleRate = 0;
    return false;
  }
  sampleRate = rate;
  return GetSampleCompareValue() < rate;
}

float PercentageValueAnalyticsSampler::GetGlobalSampleRate() {
  return RateFromConfig(Wildcard) * CountryMultiplier(Wildcard);
}

// True means held back, the reverse of ShouldFireCount. With a global rate of 25, a compare value
// of 40 gives true and 10 gives false. Neither the enabled flag nor IsSampleRateSet is asked.
bool PercentageValueAnalyticsSampler::IsGloballySampled() {
  const float global = GetGlobalSampleRate();
  return IsZero(global) || GetSampleCompareValue() >= global;
}

void PercentageValueAnalyticsSampler::LoadInstrumentConfiguration(const nlohmann::ordered_json& config) {
  if (!config.is_object()) return;
  if (const auto found = config.find("Enabled"); found != config.end()) {
    // A value that is not a boolean switches the sampler off; a missing key leaves the flag alone.
    enabled_ = found->is_boolean() && found->get<bool>();
  }
  if (const auto found = config.find("BaseSampleRate");
      found != config.end() && found->is_number() && found->get<float>() >= 0) {
    AddOrOverwriteConfig({Wildcard, found->get<float>()});
  }
  if (const auto found = config.find("CountryModifiers"); found != config.end() && found->is_object()) {
    // If a factor throws here, the enabled flag, the base rate and the countries before it stay
    // applied.
    for (const auto& [country, value] : found->items())
      AddOrOverwriteCountryConfig(country, Multiplier(country, value));
  }
  if (const auto found = config.find("CountrySamplingExclusionActions"); found != config.end() && found->is_array()) {
    for (const auto& action : *found) {
      // Exclusions only accumulate; a later section cannot remove one.
      if (action.is_string()) countryExcludedActions_.insert(action.get<std::string>());
    }
  }
  if (const auto found = config.find("Samplers"); found != config.end() && found->is_array()) {
    for (const auto& sampler : *found) {
      if (!sampler.is_object()) continue;
      const auto rate = sampler.find("Rate");
      // An entry without a usable rate is skipped, and the entries after it are still read.
      if (rate == sampler.end() || !rate->is_number() || rate->get<float>() < 0) continue;
      const auto action = sampler.find("Action");
      // An entry without an action sets the wildcard. As this runs after BaseSampleRate, such an
      // entry wins over it.
      AddOrOverwriteConfig(
          {action != sampler.end() && action->is_string() ? action->get<std::string>() : Wildcard, rate->get<float>()});
    }
  }
}

}  // namespace Vevidu::Game
