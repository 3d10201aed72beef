#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"

namespace Platform::Ads {
class IAdMediation;
}

namespace Vevidu::Game {

// The banner at the foot of the home screens, in its least form: it creates
// the banner ad on the SDK at the bottom centre and shows it. The SDK must
// outlive it; the banner goes with it.
class MainAdBanner {
 public:
  static constexpr const char* AdUnitId = "main_banner";

  // Makes and initialises the banner into `owner`, replacing what it held.
  static Engine::Task<MainAdBanner*> Create(Platform::Ads::IAdMediation& sdk, std::unique_ptr<MainAdBanner>& owner);

  explicit MainAdBanner(Platform::Ads::IAdMediation& sdk) : sdk_(sdk) {}
  ~MainAdBanner();
  MainAdBanner(const MainAdBanner&) = delete;
  MainAdBanner& operator=(const MainAdBanner&) = delete;

  void Init();

 private:
  Platform::Ads::IAdMediation& sdk_;
  bool created_ = false;
};

}  // namespace Vevidu::Game
