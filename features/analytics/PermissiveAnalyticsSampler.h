#pragma once

#include "features/analytics/IAnalyticsSampler.h"

namespace Vevidu::Game {

// Lets every event through at rate 100; ignores its settings.
class PermissiveAnalyticsSampler : public IAnalyticsSampler {
 public:
  void Init() override {}
  void SetUserId(std::int64_t /*id*/) override {}
  bool ShouldFireCount(const std::string& /*action*/, float& sampleRate) override {
    sampleRate = 100;
    return true;
  }
  void LoadInstrumentConfiguration(const nlohmann::ordered_json& /*config*/) override {}
  float GetGlobalSampleRate() override { return 100; }
  bool IsGloballySampled() override { return false; }
};

}  // namespace Vevidu::Game
