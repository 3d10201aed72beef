#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace Vevidu::Game {

// Decides, for one analytics back end, whether an event reaches it and which
// sample rate (a percentage) travels with it as `sample`.
class IAnalyticsSampler {
 public:
  virtual ~IAnalyticsSampler() = default;
  // Once, when its back end is added.
  virtual void Init() = 0;
  // The game account id, or the random stand-in before the account is known.
  virtual void SetUserId(std::int64_t id) = 0;
  virtual bool ShouldFireCount(const std::string& action, float& sampleRate) = 0;
  // This back end's section of the instrumentation settings.
  virtual void LoadInstrumentConfiguration(const nlohmann::ordered_json& config) = 0;
  virtual float GetGlobalSampleRate() = 0;
  // True when an event rated by the wildcard would not fire for this user.
  virtual bool IsGloballySampled() = 0;
};

}  // namespace Vevidu::Game
