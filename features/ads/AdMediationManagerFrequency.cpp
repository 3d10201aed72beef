/*
 * Loads the ad pacing from a JSON document and decides from it when a player is due for a forced
 * interstitial. The load fills a default tuning set, country sets and the threshold lists; a
 * lookup turns the player's levels into an engagement and a progression bucket and picks one
 * tuning from the two. IsDue then compares that tuning with the steps and time since the last
 * forced ad. The high CPM check uses the same rule with a fixed tuning and needs no loaded
 * document. Overloads that take a player, country and time do the work, while the short ones fill
 * these in from GameState and the device clock.
 */
#include <exception>

#include <nlohmann/json.hpp>

#include "common/hub/GameState.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "features/ads/AdMediationManager.h"
#include "game/player/player.pb.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Json = nlohmann::ordered_json;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AdMediationManager"); }

constexpr const char* DefaultCountryKey = "Default";
// A default set must map all six buckets; a country set may hold any subset.
constexpr std::int32_t MinDefaultTuningCount = 6;

// Returns the fallback when ReadJsonInt32 reports failure, whatever it may have left in `value`.
std::int32_t IntOr(const Json& block, const char* key, std::int32_t fallback) {
  std::int32_t value = fallback;
  return ReadJsonInt32(block, key, value) ? value : fallback;
}

// Anything but an array gives an empty list. An element that ReadJsonInt32 rejects is dropped and
// later ones move down a place, which matters because thresholds are looked up by index.
std::vector<std::int32_t> IntegerElements(const Json& block, const char* key) {
  std::vector<std::int32_t> values;
  const auto found = block.find(key);
  if (found == block.end() || !found->is_array()) return values;
  for (const auto& element : *found) {
    // ReadJsonInt32 reads by key, so the bare element is wrapped in a small object to go through
    // the same number rules.
    const Json holder = {{"v", element}};
    std::int32_t value = 0;
    if (ReadJsonInt32(holder, "v", value)) values.push_back(value);
  }
  return values;
}

// Steps since the last recording, or time since it: both routes open the next one.
bool IsDue(const AdTuning& tuning, std::int32_t stepsSinceLast, const google::protobuf::Timestamp* lastForced,
           Common::DateTime utcNow) {
  // A player with no recorded time is due at once, which also keeps the dereference below from
  // meeting null.
  if (stepsSinceLast >= tuning.Steps || lastForced == nullptr) return true;
  // The limit is inclusive: with an interval of 110, 109.5 seconds is too early and 110 is due.
  return (utcNow - game::ToDateTime(*lastForced)).TotalSeconds() >= tuning.Interval;
}

Common::DateTime DeviceUtcNow() { return Common::DateTime::FromUtcTimePoint(Engine::Clock::Main().UtcNow()); }

}  // namespace

void AdMediationManager::LoadRuntimeConfiguration(const std::string& rawConfig) {
  try {
    // The last argument turns parse exceptions off. Malformed text gives a discarded value, which
    // is not an object, so it returns without a log line and earlier settings stay.
    const Json document = Json::parse(rawConfig, nullptr, false);
    if (!document.is_object()) return;
    if (const auto frequency = document.find("AdFrequency"); frequency != document.end() && frequency->is_object())
      LoadRuntimeAdFrequency(*frequency);
    if (const auto game = document.find("GameSpecific"); game != document.end()) LoadRuntimeGameTuning(*game);
  } catch (const std::exception& error) {
    Log().Error(std::string("Failed to parse runtime ads config ") + error.what());
  }
}

// Merges into what earlier loads left: country sets and the default set stay unless the new block
// names them, while the two counts and both threshold lists are overwritten even when their keys
// are absent.
void AdMediationManager::LoadRuntimeAdFrequency(const Json& block) {
  hasRuntimeFrequency_ = true;
  // -1 means no daily minimum, since ShouldShowRuntimeAd applies it only above 0. The same -1 for
  // the faux count leaves no room for a stored count of 0 or more.
  MinDailyInterstitialViews = IntOr(block, "MinDailyInterstitialViews", -1);
  FauxInterstitialCount = IntOr(block, "FauxRewardedVideoCount", -1);
  if (const auto buckets = block.find("Buckets"); buckets != block.end() && buckets->is_object()) {
    for (const auto& [country, raw] : buckets->items()) {
      // A bad entry costs only that country; the rest of the buckets still load.
      if (!raw.is_object()) {
        Log().Error("Failed to parse runtime ad tuning for " + country);
        continue;
      }
      AdTuningSet set = AdTuningSet::Parse(country, raw);
      if (country == DefaultCountryKey)
        DefaultSet = std::move(set);
      else
        CountryTuning.insert_or_assign(country, std::move(set));
    }
  }
  EngagementThresholds = IntegerElements(block, "EngagementThresholds");
  ProgressionThresholds = IntegerElements(block, "ProgressionThresholds");
  // Withdraws the flag set at the top when the default set has gaps. With five of six buckets, 5 <
  // 6 disables the feature, though the partial set stays stored. If there is no default set at
  // all, this check does not apply.
  if (DefaultSet && DefaultSet->TuningCount < MinDefaultTuningCount) {
    Log().Error("Disabling runtime ads as we did not correctly map all progression and engagement buckets");
    hasRuntimeFrequency_ = false;
  }
}

std::int32_t AdMediationManager::GetEngagementThreshold(std::size_t index, std::int32_t defaultValue) const {
  return GameAdTuning::GetThreshold(EngagementThresholds, index, defaultValue);
}

std::int32_t AdMediationManager::GetProgressionThreshold(std::size_t index, std::int32_t defaultValue) const {
  return GameAdTuning::GetThreshold(ProgressionThresholds, index, defaultValue);
}

std::optional<AdTuning> AdMediationManager::GetPlayerAdTuning() const {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) return std::nullopt;
  return GetPlayerAdTuning(*record, GameState::GeoIpCountryIso());
}

// A country overrides one bucket at a time. If DE defines only HighEngagement, a DE player in that
// bucket gets it for engagement but keeps the default progression tuning.
std::optional<AdTuning> AdMediationManager::GetPlayerAdTuning(const game::Player& player,
                                                              const std::optional<std::string>& country) const {
  const AdTuningEngagement engagement = GameAdTuning::GetEngagementLevel(player, EngagementThresholds);
  const AdTuningProgression progression = GameAdTuning::GetProgressionLevel(player, ProgressionThresholds);
  const AdTuning* e = DefaultSet ? DefaultSet->GetEngagementTuning(engagement) : nullptr;
  const AdTuning* p = DefaultSet ? DefaultSet->GetProgressionTuning(progression) : nullptr;
  if (country) {
    if (const auto found = CountryTuning.find(*country); found != CountryTuning.end()) {
      if (const AdTuning* own = found->second.GetEngagementTuning(engagement)) e = own;
      if (const AdTuning* own = found->second.GetProgressionTuning(progression)) p = own;
    }
  }
  if (e == nullptr && p == nullptr) {
    Log().Error("Failed to map player to a bucket tuning properly");
    return std::nullopt;
  }
  if (e == nullptr) return *p;
  if (p == nullptr) return *e;
  // The tuning with more steps wins, so ads come by the slower step count of the two. Steps 4 for
  // progression beat 3 for engagement; at 3 and 3 engagement is kept.
  return p->Steps > e->Steps ? *p : *e;
}

AdTuning AdMediationManager::GetPlayerHighCPMAdTuning() {
  return AdTuning{.Steps = 3, .Interval = 120, .Valid = true, .Label = "HighCPM"};
}

bool AdMediationManager::ShouldShowRuntimeAd() const {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) {
    Log().Error("Failed to map player ad tuning - no runtime ads can be shown");
    return false;
  }
  return ShouldShowRuntimeAd(*record, GameState::GeoIpCountryIso(), DeviceUtcNow());
}

bool AdMediationManager::ShouldShowRuntimeAd(const game::Player& player, const std::optional<std::string>& country,
                                             Common::DateTime utcNow) const {
  const std::optional<AdTuning> tuning = GetPlayerAdTuning(player, country);
  if (!tuning) {
    Log().Error("Failed to map player ad tuning - no runtime ads can be shown");
    return false;
  }
  // Asked after the tuning lookup, so a player without a tuning gets no ad even beneath the
  // minimum. With a minimum of 2, a count of 1 forces an ad regardless of steps and time; a count
  // of 2 falls through to the pacing.
  if (MinDailyInterstitialViews > 0 && player.ads_daily_interstitial_count() < MinDailyInterstitialViews) {
    Log().Info("Player is beneath min interstitial count, force an ad");
    return true;
  }
  return IsDue(*tuning, GameAdTuning::GetSteps(player) - player.ads_last_forced_step_count(),
               player.has_ads_last_forced_timestamp() ? &player.ads_last_forced_timestamp() : nullptr, utcNow);
}

bool AdMediationManager::ShouldShowHighCPMRuntimeAd() const {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr && ShouldShowHighCPMRuntimeAd(*record, DeviceUtcNow());
}

// Keeps its own step count and timestamp on the player, so an ordinary forced ad and a high CPM
// one are paced apart. The daily minimum plays no part here.
bool AdMediationManager::ShouldShowHighCPMRuntimeAd(const game::Player& player, Common::DateTime utcNow) {
  return IsDue(GetPlayerHighCPMAdTuning(), GameAdTuning::GetSteps(player) - player.highcpm_ads_last_forced_step_count(),
               player.has_highcpm_ads_last_forced_timestamp() ? &player.highcpm_ads_last_forced_timestamp() : nullptr,
               utcNow);
}

}  // namespace Vevidu::Game
