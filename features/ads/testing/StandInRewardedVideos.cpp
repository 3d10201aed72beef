/*
 * Builds the rewarded-video stack over a scripted ad SDK and keeps it in the service locator until
 * destruction, when the earlier entry is put back.
 */
#include "features/ads/testing/StandInRewardedVideos.h"

#include <utility>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game::Testing {
namespace {

// The placement name must match the one scripted in the constructor.
constexpr const char* kSettings = R"({"applovin": {
  "iOS": {"MediationKey": "ios-key"},
  "Android": {"Enabled": true, "MediationKey": "android-key", "Placements": {
    "RewardedVideo": {"PlacementName": "rv-default", "Enabled": true}}}}})";

}  // namespace

StandInRewardedVideos::StandInRewardedVideos() : before_(ServiceLocator::RewardedVideos()) {
  GameState::SetRawAdPlatformConfiguration(kSettings);
  GameState::SetRawAdConfiguration("");
  // One second to initialise and half a second to load make 1.5, within the 2 of ReadySeconds.
  sdk_ = std::make_unique<Platform::Ads::StandInAds>(
      Platform::Ads::StandInAdsSettings{.initSeconds = 1.0, .fillRate = 1.0F, .loadSeconds = 0.5});
  sdk_->Script("rv-default").ShowsByDefault(Platform::Ads::ShowOutcome::Watched(2));
  AdMediationDependencies dependencies;
  dependencies.DoSimulatedAds = [] { return false; };
  ads_ = std::make_unique<AdMediationManager>(*sdk_, std::move(dependencies));
  videos_ = std::make_unique<RewardedVideoAds>(*ads_);
  ServiceLocator::SetRewardedVideos(videos_.get());
  init_ = ads_->Init();
}

StandInRewardedVideos::~StandInRewardedVideos() {
  // The slot is restored first, so the locator no longer leads to videos_ when it is destroyed.
  // The rest goes in reverse order of building, as videos_ was built on ads_ and ads_ on sdk_.
  ServiceLocator::SetRewardedVideos(before_);
  videos_.reset();
  ads_.reset();
  GameState::SetRawAdPlatformConfiguration("");
}

void StandInRewardedVideos::AddSkipIts(TestContentPack& pack) {
  TestResources::Add(pack, KnownETs::ResourceSkipIts, 0, 100);
  pack.Add(KnownETs::FeatureSkipIts, "e_feature_skip_its", {game::Feature}).mutable_components()->mutable_feature();
}

}  // namespace Vevidu::Game::Testing
