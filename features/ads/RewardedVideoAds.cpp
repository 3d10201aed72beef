/*
 * Hands the screens' requests for ads to one ad manager, the readiness questions directly and the
 * displays through the spawners' static Spawn functions. The manager reference and the skip-it
 * callback given at construction serve for as long as the object lives.
 */
#include "features/ads/RewardedVideoAds.h"

#include <optional>
#include <utility>

#include "features/ads/AdMediationManager.h"
#include "features/ads/SpawnInterstitial.h"

namespace Vevidu::Game {

RewardedVideoAds::RewardedVideoAds(AdMediationManager& ads, SpawnRewardedVideo::SkipItsInterrupt skipItsInterrupt)
    : ads_(ads), skipItsInterrupt_(std::move(skipItsInterrupt)) {}

bool RewardedVideoAds::IsRewardedVideoAvailable() { return ads_.IsRewardedVideoAvailable(); }

bool RewardedVideoAds::IsHighCPMRewardedAdSlotReady() { return ads_.IsHighCPMRewardedAdSlotReady(); }

Engine::Task<VideoAdDisplayResult> RewardedVideoAds::Spawn(AdPromptResult promptResult, std::string source,
                                                           std::string currencyRewarded, int amountRewarded,
                                                           bool tryUseSkipIts) {
  // The screens name no currency with an empty text.
  std::optional<std::string> currency;
  // Left unset, the currency is also left out of the rewarded stats.
  if (!currencyRewarded.empty()) currency = std::move(currencyRewarded);
  // skipItsInterrupt_ is copied and not moved, as later calls need it too.
  return SpawnRewardedVideo::Spawn(ads_, std::move(promptResult), std::move(source), std::move(currency),
                                   amountRewarded, tryUseSkipIts, skipItsInterrupt_);
}

bool RewardedVideoAds::IsInterstitialReady() { return ads_.IsInterstitialReady(); }

Engine::Task<VideoAdDisplayResult> RewardedVideoAds::SpawnInterstitial(AdPromptResult promptResult,
                                                                       std::string uniqueId, std::string trigger) {
  // Before :: the compiler looks only for types and namespaces, so the name means the class here
  // and not this member function.
  return SpawnInterstitial::Spawn(ads_, std::move(promptResult), std::move(uniqueId), std::move(trigger));
}

}  // namespace Vevidu::Game
