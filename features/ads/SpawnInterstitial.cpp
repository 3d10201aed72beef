#include "features/ads/SpawnInterstitial.h"

#include <utility>

#include "engine/scene/Node.h"
#include "features/ads/AdMediationManager.h"
#include "services/trace/Trace.h"
#include "ui/dialogs/ConfirmDialog.h"

namespace Vevidu::Game {
namespace {

using Services::Trace::Trace;

Engine::Task<VideoAdDisplayResult> ShowSimulated(AdPromptResult promptResult) {
  Trace::Log("Showed Simulated Ad " + promptResult.Reason, true);
  const bool success = co_await ConfirmDialog::DisplayAsync(ConfirmDisposition::Neutral, "Simulated Interstitial",
                                                            promptResult.Reason, "Success", "Error", true);
  VideoAdDisplayResult result;
  result.FinishedSuccessfully = success;
  result.StatsPlacementName = "simulated_interstitial";
  if (!success) result.ErrorMessage = "simulated_failure";
  co_return result;
}

}  // namespace

Engine::Task<VideoAdDisplayResult> SpawnInterstitial::Spawn(AdMediationManager& ads, AdPromptResult promptResult,
                                                            std::string uniqueId, std::string trigger) {
  if (IsBusy(ads)) co_return BusyResult();
  Trace::Log("Displayed Interstitial Ad", true);
  if (ads.DoSimulatedAds()) {
    ads.SetFullScreenAdUnderWay(true);
    VideoAdDisplayResult result;
    try {
      result = co_await ShowSimulated(std::move(promptResult));
    } catch (...) {
      ads.SetFullScreenAdUnderWay(false);
      throw;
    }
    ads.SetFullScreenAdUnderWay(false);
    co_return result;
  }
  auto& spawner = Engine::Node::Create(NodeName).AddComponent<SpawnInterstitial>();
  co_return co_await spawner.Show(ads, std::move(promptResult), std::move(uniqueId), std::move(trigger));
}

Engine::Task<VideoAdDisplayResult> SpawnInterstitial::Show(AdMediationManager& ads, AdPromptResult promptResult,
                                                           std::string uniqueId, std::string trigger) {
  promptResult_ = std::move(promptResult);
  uniqueId_ = std::move(uniqueId);
  trigger_ = std::move(trigger);
  return Begin(ads);
}

Engine::Task<VideoAdDisplayResult> SpawnInterstitial::Display(AdMediationManager& ads) {
  return ads.DisplayVideoInterstitial(uniqueId_, trigger_, false);
}

void SpawnInterstitial::LogFinished(const VideoAdDisplayResult& result) {
  Trace::Log(result.FinishedSuccessfully ? "Finished Ad Successfully" : "Finished Ad Unsuccessfully");
}

}  // namespace Vevidu::Game
