#pragma once

#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "engine/core/Task.h"

namespace Platform::Ads {
class IAdMediation;
struct SdkConfiguration;
}  // namespace Platform::Ads

namespace Vevidu::Game {

// The game's ad manager over the ad mediation SDK, in its least form: it
// starts the SDK with the account key of the settings and reports whether it
// came up; no full-screen ad is loaded yet, so none is ever ready. The SDK
// must outlive it. Main thread only.
class AdMediationManager {
 public:
  AdMediationManager(Platform::Ads::IAdMediation& sdk, std::string key, std::string userId);
  ~AdMediationManager();
  AdMediationManager(const AdMediationManager&) = delete;
  AdMediationManager& operator=(const AdMediationManager&) = delete;

  // False at once without a key; otherwise true when the SDK reports itself
  // initialised, which may take a while.
  Engine::Task<bool> Init();
  bool IsInitialized() const;
  bool IsInterstitialReady() const { return false; }
  bool CanShowAppOpenAd(float /*suspendSeconds*/) const { return false; }
  void OnApplicationPause(bool /*paused*/) {}
  void TearDown();

 private:
  Platform::Ads::IAdMediation& sdk_;
  std::string key_;
  std::string userId_;
  Engine::Subscription initialized_;
  std::optional<Engine::Promise<bool>> initDone_;
};

}  // namespace Vevidu::Game
