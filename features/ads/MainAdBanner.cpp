#include "features/ads/MainAdBanner.h"

#include "platform/ads/IAdMediation.h"

namespace Vevidu::Game {

Engine::Task<MainAdBanner*> MainAdBanner::Create(Platform::Ads::IAdMediation& sdk,
                                                 std::unique_ptr<MainAdBanner>& owner) {
  owner = std::make_unique<MainAdBanner>(sdk);
  owner->Init();
  return Engine::Task<MainAdBanner*>::FromResult(owner.get());
}

void MainAdBanner::Init() {
  if (created_) return;
  created_ = true;
  sdk_.Create(Platform::Ads::AdFormat::Banner, AdUnitId, Platform::Ads::AdViewPosition::BottomCenter);
  sdk_.ShowPlaced(Platform::Ads::AdFormat::Banner, AdUnitId);
}

MainAdBanner::~MainAdBanner() {
  if (created_) sdk_.Destroy(Platform::Ads::AdFormat::Banner, AdUnitId);
}

}  // namespace Vevidu::Game
