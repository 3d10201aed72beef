#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/StatsAction.h"
#include "features/analytics/IAnalyticsSampler.h"

namespace Vevidu::Game {

// A sampler over a rate table: a rate per event name with the wildcard "*"
// as the fallback, scaled by a multiplier per country (the geo lookup's
// code, "UNKNOWN" without one) except for excluded events. An event fires
// when the compare value of the derived class lies below its rate. Main
// thread only.
class PercentageValueAnalyticsSampler : public IAnalyticsSampler {
 public:
  static constexpr const char* Wildcard = "*";

  struct SamplingConfigItem {
    std::string action = Wildcard;
    float sampleRate = 0;
  };

  // Loads the default table: the wildcard at 100 first, then the chattiest events.
  void Init() override;
  void SetUserId(std::int64_t /*id*/) override {}
  bool ShouldFireCount(const std::string& action, float& sampleRate) override;
  // Applies one settings section over what is there; throws on a country
  // multiplier that is not a number, leaving the rest of the section unread.
  void LoadInstrumentConfiguration(const nlohmann::ordered_json& config) override;
  float GetGlobalSampleRate() override;
  bool IsGloballySampled() override;

  void AddOrOverwriteConfig(const SamplingConfigItem& item);
  void AddOrOverwriteConfig(StatsAction action, float sampleRate);
  void AddOrOverwriteCountryConfig(const std::string& countryIso, float multiplier);

  bool Enabled() const { return enabled_; }
  const std::vector<SamplingConfigItem>& Configs() const { return configs_; }

 protected:
  virtual bool IsSampleRateSet() = 0;
  virtual float GetSampleCompareValue() = 0;

 private:
  float RateFromConfig(const std::string& action) const;
  float CountryMultiplier(const std::string& action) const;

  std::vector<SamplingConfigItem> configs_;
  std::map<std::string, float> countryMultipliers_;
  std::set<std::string> countryExcludedActions_;
  bool enabled_ = true;
};

}  // namespace Vevidu::Game
