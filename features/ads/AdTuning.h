#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Vevidu::Game {

enum class AdTuningEngagement { Unknown = 0, Low = 1, Medium = 2, High = 3 };
enum class AdTuningProgression { Unknown = 0, Low = 1, Medium = 2, High = 3 };

// One bucket of the runtime ad frequency: the next forced interstitial is due
// after this many levels or this many seconds since the last one.
struct AdTuning {
  std::int32_t Steps = 0;
  std::int32_t Interval = 0;
  bool Valid = false;
  std::string Label;

  // "Default_LowEngagement - 4 or 300s": the reason text of a runtime verdict.
  std::string Describe() const;
  // Anything but a JSON integer reads as 0, so 2.5 makes the bucket invalid.
  static AdTuning Parse(const nlohmann::ordered_json& raw);
};

// The buckets of one country key ("Default" or a geo-IP country code).
class AdTuningSet {
 public:
  std::string Country;
  std::map<AdTuningEngagement, AdTuning> Engagement;
  std::map<AdTuningProgression, AdTuning> Progression;
  // Buckets accepted into either map.
  std::int32_t TuningCount = 0;

  // Malformed, invalid and unknown buckets are logged and skipped.
  static AdTuningSet Parse(const std::string& country, const nlohmann::ordered_json& raw);
  const AdTuning* GetEngagementTuning(AdTuningEngagement level) const;
  const AdTuning* GetProgressionTuning(AdTuningProgression level) const;
};

// A JSON integer that fits 32 bits; anything else is absent.
bool ReadJsonInt32(const nlohmann::ordered_json& object, const char* key, std::int32_t& value);

}  // namespace Vevidu::Game
