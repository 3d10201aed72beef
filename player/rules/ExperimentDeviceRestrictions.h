#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Vevidu::Game {

// What the device tells of itself; a value of 0 or less, or an empty text, is unknown.
struct DeviceFacts {
  std::int32_t SystemMemorySize = 0;    // MB
  std::int32_t GraphicsMemorySize = 0;  // MB
  std::int32_t ProcessorCount = 0;
  std::int32_t ProcessorFrequency = 0;  // MHz
  std::string OperatingSystem;
  std::string DeviceModel;
};

// A device class of the instrumentation payload: the least the device must
// have for an experiment that names it. A limit of 0 or less, or an empty
// version, is no limit.
struct DeviceTier {
  std::string TierName;
  std::string AndroidMinOSVersion;
  std::string iOSMinOSVersion;
  std::int32_t MinSystemMemorySize = -1;
  std::int32_t MinGraphicsMemorySize = -1;
  std::int32_t MinProcessorCount = -1;
  std::int32_t MinProcessorFrequency = -1;
};

// Which experiments this device is too weak for, by the device tiers of the
// discovery reply's instrumentation payload. An unknown device value, or a
// tier without that limit, never restricts. A restriction is reported to
// analytics once per instance.
class ExperimentDeviceRestrictions {
 public:
  // Takes the device's facts. This build has no platform layer that reads
  // them, so the shell passes what it knows; unknown values restrict nothing.
  void Init(DeviceFacts facts = {});
  void LoadInstrumentationConfiguration(const std::string& rawInstrumentationConfig);
  bool IsExperimentDisabledByDeviceRestriction(const std::string& experimentName);

  const DeviceFacts& Facts() const { return facts_; }
  const std::string& AndroidOSVersion() const { return androidOSVersion_; }

  // A dotted version of two to four numbers; a lone number reads as "n.0".
  // Nothing for an empty or malformed text (the latter logged).
  static std::optional<std::vector<std::int32_t>> ConstructVersion(std::string versionString);

 private:
  bool IsDisabled(const DeviceTier& tier) const;

  DeviceFacts facts_;
  std::string androidOSVersion_;
  // Not filled on this platform.
  std::string iOSVersion_;
  std::map<std::string, DeviceTier> restrictionDeviceTiers_;
  std::map<std::string, DeviceTier> experimentDisabledRestrictions_;
  std::set<std::string> experimentRestrictionsLogged_;
};

}  // namespace Vevidu::Game
