/*
 * Reads the runtime ad frequency buckets of one country from JSON and answers lookups by level.
 * AdTuningSet::Parse walks the named buckets, passes the object-valued ones to AdTuning::Parse,
 * and files the valid ones under an engagement or a progression level. Integers come through
 * ReadJsonInt32, which leaves its output alone on failure, so a bad field keeps its zero default
 * and fails the validity test.
 */
#include "features/ads/AdTuning.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Logger.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AdTuningSet"); }

}  // namespace

bool ReadJsonInt32(const nlohmann::ordered_json& object, const char* key, std::int32_t& value) {
  if (!object.is_object()) return false;
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return false;
  // The JSON library stores parsed non-negative integers as unsigned. Read as int64,
  // 18446744073709551615 would become -1 and pass the range check below.
  if (found->is_number_unsigned()) {
    const auto raw = found->get<std::uint64_t>();
    if (raw > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    value = static_cast<std::int32_t>(raw);
    return true;
  }
  const auto raw = found->get<std::int64_t>();
  if (raw < std::numeric_limits<std::int32_t>::min() || raw > std::numeric_limits<std::int32_t>::max()) return false;
  value = static_cast<std::int32_t>(raw);
  return true;
}

std::string AdTuning::Describe() const {
  return Label + " - " + std::to_string(Steps) + " or " + std::to_string(Interval) + "s";
}

AdTuning AdTuning::Parse(const nlohmann::ordered_json& raw) {
  AdTuning tuning;
  ReadJsonInt32(raw, "Steps", tuning.Steps);
  ReadJsonInt32(raw, "Interval", tuning.Interval);
  // Both fields are needed: Steps 4 with no Interval leaves 4 and 0, which is invalid.
  tuning.Valid = tuning.Steps >= 1 && tuning.Interval > 0;
  return tuning;
}

AdTuningSet AdTuningSet::Parse(const std::string& country, const nlohmann::ordered_json& raw) {
  static const std::map<std::string, AdTuningProgression> progressionNames = {
      {"LowProgression", AdTuningProgression::Low},
      {"MediumProgression", AdTuningProgression::Medium},
      {"HighProgression", AdTuningProgression::High},
  };
  static const std::map<std::string, AdTuningEngagement> engagementNames = {
      {"LowEngagement", AdTuningEngagement::Low},
      {"MediumEngagement", AdTuningEngagement::Medium},
      {"HighEngagement", AdTuningEngagement::High},
  };
  AdTuningSet set;
  set.Country = country;
  // A non-object yields a set with its country and no buckets; nothing is logged.
  if (!raw.is_object()) return set;
  for (const auto& [name, value] : raw.items()) {
    if (!value.is_object()) {
      Log().Error("Failed to parse bucket settings for " + name);
      continue;
    }
    // Numbers are checked before the name, so an unknown name with bad numbers is logged as
    // invalid, not as unknown.
    AdTuning tuning = AdTuning::Parse(value);
    if (!tuning.Valid) {
      Log().Error("Failed to parse tuning set for " + name + " tuning was invalid");
      continue;
    }
    tuning.Label = country + "_" + name;
    if (const auto progression = progressionNames.find(name); progression != progressionNames.end()) {
      set.Progression[progression->second] = tuning;
      ++set.TuningCount;
    } else if (const auto engagement = engagementNames.find(name); engagement != engagementNames.end()) {
      set.Engagement[engagement->second] = tuning;
      ++set.TuningCount;
    } else {
      Log().Error("Unknown bucket type " + name);
    }
  }
  return set;
}

const AdTuning* AdTuningSet::GetEngagementTuning(AdTuningEngagement level) const {
  const auto found = Engagement.find(level);
  // Points into the map, so it is good only while this set lives and the entry stays. Null means
  // no valid bucket was stored for the level.
  return found == Engagement.end() ? nullptr : &found->second;
}

const AdTuning* AdTuningSet::GetProgressionTuning(AdTuningProgression level) const {
  const auto found = Progression.find(level);
  return found == Progression.end() ? nullptr : &found->second;
}

}  // namespace Vevidu::Game
