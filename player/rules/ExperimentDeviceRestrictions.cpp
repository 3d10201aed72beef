/*
 * Decides whether a device falls short of the minimum set for an experiment. Init stores the
 * device facts and derives the Android version; LoadInstrumentationConfiguration fills the tiers,
 * then ties experiments to them; the query compares the two and reports the first hit for an
 * experiment to analytics. Facts and configuration may arrive in either order, because they meet
 * only in the query. Loading adds to what is already held, and Init leaves loaded tiers and
 * restrictions in place.
 */
#include "player/rules/ExperimentDeviceRestrictions.h"

#include <regex>
#include <stdexcept>

#include "common/Json.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "player/ports/IStats.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ExperimentDeviceRestrictions"); }

// A whole number that fits 32 bits; any other kind of value reads as absent (-1).
std::int32_t ReadInt(const Common::JsonValue& object, const char* key) {
  const auto found = object.find(key);
  // Fractions and quoted numbers do not count as integers: 2048 is read, while 2048.5 and "2048"
  // give -1, which as a limit means none.
  if (found == object.end() || !found->is_number_integer()) return -1;
  const auto value = found->get<std::int64_t>();
  // Checked before the cast, so 3000000000 reads as absent instead of turning into some other
  // number.
  if (value < INT32_MIN || value > INT32_MAX) return -1;
  return static_cast<std::int32_t>(value);
}

std::string ReadText(const Common::JsonValue& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The pointer leads into the given object and is valid only while that object lives unchanged.
// Null covers both a missing key and a value of another kind.
const Common::JsonValue* FindObject(const Common::JsonValue& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_object() ? &*found : nullptr;
}

// Below the limit, when both the device value and the limit are known.
bool IsBelow(std::int32_t deviceValue, std::int32_t limit) {
  // Meeting the limit is enough: with a limit of 2048, a device value of 2047 is below and 2048 is
  // not. A -1 on either side gives false.
  return limit > 0 && deviceValue > 0 && deviceValue < limit;
}

// Versions compare number by number, so 9.0 is below 10.0, which a comparison of texts would get
// wrong. When one is the start of the other the shorter is lower: 10.0 is below 10.0.1. If either
// side gives no version, the answer is false.
bool IsVersionBelow(const std::string& device, const std::string& minimum) {
  const auto deviceVersion = ExperimentDeviceRestrictions::ConstructVersion(device);
  const auto minimumVersion = ExperimentDeviceRestrictions::ConstructVersion(minimum);
  return deviceVersion && minimumVersion && *deviceVersion < *minimumVersion;
}

// Only logs; the value is stored as it came, and IsBelow is what ignores it.
void LogUnknown(const char* what, std::int32_t value) {
  if (value > 0) return;
  Log().Info(std::string(what) +
             " reported as <= 0, we will treat this as unknown and not restrict based on it: " + std::to_string(value));
}

}  // namespace

void ExperimentDeviceRestrictions::Init(DeviceFacts facts) {
  facts_ = std::move(facts);
  LogUnknown("System memory", facts_.SystemMemorySize);
  LogUnknown("Graphics memory", facts_.GraphicsMemorySize);
  LogUnknown("Processor count", facts_.ProcessorCount);
  LogUnknown("Processor frequency", facts_.ProcessorFrequency);
  // Cleared first, so a repeated Init whose text has no match does not keep the earlier device's
  // version.
  androidOSVersion_.clear();
  // A device that names no operating system has no version to compare.
  if (!facts_.OperatingSystem.empty()) {
    // Searches anywhere in the text, ignoring case, and captures digits up to the first other
    // character: "Android OS 13 / API-33" gives "13". The digits may be missing, which leaves the
    // version empty and so unknown.
    static const std::regex pattern("Android OS (\\d*)", std::regex::icase);
    std::smatch match;
    if (std::regex_search(facts_.OperatingSystem, match, pattern)) {
      androidOSVersion_ = match[1].str();
    } else {
      Log().Error("Couldn't find any matching groups for the Android OS version: " + facts_.OperatingSystem);
    }
  }
  Log().Info("Initialized ExperimentDeviceRestrictions with values: SystemMemorySize: " +
             std::to_string(facts_.SystemMemorySize) + " GraphicsMemorySize: " +
             std::to_string(facts_.GraphicsMemorySize) + " ProcessorCount:" + std::to_string(facts_.ProcessorCount) +
             " ProcessorFrequency:" + std::to_string(facts_.ProcessorFrequency) +
             " AndroidOSVersion: " + androidOSVersion_ + " iOSVersion: " + iOSVersion_);
}

// A text that does not parse, or is not an object, is logged and leaves earlier loads untouched.
// Missing sections are passed over without an error.
void ExperimentDeviceRestrictions::LoadInstrumentationConfiguration(const std::string& rawInstrumentationConfig) {
  Common::JsonValue payload;
  try {
    payload = Common::Json::Deserialize(rawInstrumentationConfig);
  } catch (const std::exception& error) {
    Log().Error(std::string("Failed to parse instrumentation payload ") + error.what());
    return;
  }
  if (!payload.is_object()) {
    Log().Error("Failed to parse instrumentation payload, was not a dictionary");
    return;
  }
  const auto* experiments = FindObject(payload, "Experiments");
  if (experiments == nullptr) return;
  const auto* restrictions = FindObject(*experiments, "ExperimentRestrictions");
  if (restrictions == nullptr) return;

  // Tiers must be read before the disabled configs, which refer to them by name.
  if (const auto* tiers = FindObject(*restrictions, "DeviceTiers")) {
    for (const auto& [name, value] : tiers->items()) {
      if (!value.is_object()) {
        Log().Error("Experiment Instrumentation Config Restrictions DeviceTier wasn't a dictionary for tier: " + name);
        continue;
      }
      // The values are matched to the fields of DeviceTier by position, so both must keep the same
      // order; two swapped limits of the same type would still compile. A later load replaces a
      // tier of the same name.
      restrictionDeviceTiers_[name] = DeviceTier{name,
                                                 ReadText(value, "AndroidMinOSVersion"),
                                                 ReadText(value, "iOSMinOSVersion"),
                                                 ReadInt(value, "MinSystemMemorySize"),
                                                 ReadInt(value, "MinGraphicsMemorySize"),
                                                 ReadInt(value, "MinProcessorCount"),
                                                 ReadInt(value, "MinProcessorFrequency")};
    }
  }
  if (const auto* disabled = FindObject(*restrictions, "ExperimentDisabledConfigs")) {
    for (const auto& [experiment, value] : disabled->items()) {
      if (!value.is_object()) {
        Log().Error(
            "Experiment Instrumentation Config Restrictions disabled config wasn't a dictionary for experiment: " +
            experiment);
        continue;
      }
      const std::string tierName = ReadText(value, "device_tier");
      // The name may also belong to a tier from an earlier load, since the map is not emptied.
      const auto tier = restrictionDeviceTiers_.find(tierName);
      if (tier == restrictionDeviceTiers_.end()) {
        Log().Error("Experiment Instrumentation Config references a missing device tier, for experiment: " +
                    experiment + " and device tier: " + tierName);
      } else if (experimentDisabledRestrictions_.count(experiment) != 0) {
        // The first config wins. Loading the same payload twice ends here for the experiments tied
        // by the first load.
        Log().Error("Experiment Instrumentation Config Restrictions had duplicate configs for experiment: " +
                    experiment + " dropping later configs");
      } else {
        // Stores a copy of the tier, so replacing the tier in a later load does not change
        // experiments already tied to it.
        experimentDisabledRestrictions_.emplace(experiment, tier->second);
      }
    }
  }
}

// Taken by value because ".0" may be appended: "13" becomes {13, 0} and "8.1.0" becomes {8, 1, 0}.
std::optional<std::vector<std::int32_t>> ExperimentDeviceRestrictions::ConstructVersion(std::string versionString) {
  if (versionString.empty()) return std::nullopt;
  if (versionString.find('.') == std::string::npos) versionString += ".0";
  static const std::regex form("(\\d+)(\\.\\d+){1,3}");
  try {
    // Thrown to the handler below, so a bad form and a number too large for stoi end in the same
    // log line and empty result. The whole text must match: "13.0 beta" and "1.2.3.4.5" are
    // refused.
    if (!std::regex_match(versionString, form)) throw std::invalid_argument("not two to four dotted numbers");
    std::vector<std::int32_t> parts;
    std::size_t start = 0;
    while (start <= versionString.size()) {
      // After the last dot, find returns npos and min turns it into the end of the text. For "8.1"
      // the parts start at 0 and 2; start then becomes 4, past the size of 3, and the loop ends.
      const std::size_t dot = std::min(versionString.find('.', start), versionString.size());
      parts.push_back(std::stoi(versionString.substr(start, dot - start)));
      start = dot + 1;
    }
    return parts;
  } catch (const std::exception& error) {
    Log().Error("Failed to parse version: " + versionString + " Exception: " + error.what());
    return std::nullopt;
  }
}

// One shortfall is enough. The versions are parsed only when no numeric limit has already decided.
bool ExperimentDeviceRestrictions::IsDisabled(const DeviceTier& tier) const {
  return IsBelow(facts_.GraphicsMemorySize, tier.MinGraphicsMemorySize) ||
         IsBelow(facts_.SystemMemorySize, tier.MinSystemMemorySize) ||
         IsBelow(facts_.ProcessorCount, tier.MinProcessorCount) ||
         IsBelow(facts_.ProcessorFrequency, tier.MinProcessorFrequency) ||
         IsVersionBelow(androidOSVersion_, tier.AndroidMinOSVersion) ||
         IsVersionBelow(iOSVersion_, tier.iOSMinOSVersion);
}

bool ExperimentDeviceRestrictions::IsExperimentDisabledByDeviceRestriction(const std::string& experimentName) {
  const auto restriction = experimentDisabledRestrictions_.find(experimentName);
  if (restriction == experimentDisabledRestrictions_.end() || !IsDisabled(restriction->second)) return false;
  // The insert both tests and marks the name, so later questions skip the report but still get
  // true.
  if (experimentRestrictionsLogged_.insert(experimentName).second) {
    if (auto* stats = ServiceLocator::Stats()) {
      stats->Count(StatsAction::experiment_device_restricted,
                   {{StatsProp::experiment_name, experimentName},
                    {StatsProp::tier_name, restriction->second.TierName},
                    {StatsProp::system_memory, facts_.SystemMemorySize},
                    {StatsProp::graphics_memory, facts_.GraphicsMemorySize},
                    {StatsProp::processor_count, facts_.ProcessorCount},
                    {StatsProp::processor_frequency, facts_.ProcessorFrequency},
                    {StatsProp::os_version, facts_.OperatingSystem},
                    {StatsProp::android_version, androidOSVersion_},
                    {StatsProp::ios_version, iOSVersion_},
                    {StatsProp::device_model, facts_.DeviceModel}});
    }
  }
  return true;
}

}  // namespace Vevidu::Game
