/*
 * Shows an interstitial once the ad manager grants the claim on full-screen ads, either as a
 * simulated dialog or through a component on a new node. The claim travels by move along the
 * chosen path, and a request that gets none is answered as busy. On the real path Show stores the
 * request and Begin starts the base class's flow, for which Display and LogFinished supply the
 * steps particular to interstitials.
 */
#include "features/ads/SpawnInterstitial.h"

#include <optional>
#include <utility>

#include "engine/scene/Node.h"
#include "features/ads/AdMediationManager.h"
#include "services/trace/Trace.h"
#include "ui/dialogs/ConfirmDialog.h"

namespace Vevidu::Game {
namespace {

using Services::Trace::Trace;

// Unbound on purpose: it holds the claim across the dialog, and nothing of the manager.
Engine::Task<VideoAdDisplayResult> ShowSimulated(AdSpawner::FullScreenAdClaim /*claim*/, AdPromptResult promptResult) {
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
  std::optional<FullScreenAdClaim> claim = ads.ClaimFullScreenAd();
  // Refused before the trace and the node, so a busy answer leaves nothing behind.
  if (!claim) return Engine::Task<VideoAdDisplayResult>::FromResult(BusyResult());
  Trace::Log("Displayed Interstitial Ad", true);
  if (ads.DoSimulatedAds()) return ShowSimulated(std::move(*claim), std::move(promptResult));
  auto& spawner = Engine::Node::Create(NodeName).AddComponent<SpawnInterstitial>();
  return spawner.Show(std::move(*claim), std::move(promptResult), std::move(uniqueId), std::move(trigger));
}

Engine::Task<VideoAdDisplayResult> SpawnInterstitial::Show(FullScreenAdClaim claim, AdPromptResult promptResult,
                                                           std::string uniqueId, std::string trigger) {
  // Stored before Begin, because Display reads the id and the trigger from the members.
  promptResult_ = std::move(promptResult);
  uniqueId_ = std::move(uniqueId);
  trigger_ = std::move(trigger);
  return Begin(std::move(claim));
}

Engine::Task<VideoAdDisplayResult> SpawnInterstitial::Display(AdMediationManager& ads) {
  return ads.DisplayVideoInterstitial(uniqueId_, trigger_, false);
}

void SpawnInterstitial::LogFinished(const VideoAdDisplayResult& result) {
  // Looks only at FinishedSuccessfully; whether the ad was shown makes no difference here.
  Trace::Log(result.FinishedSuccessfully ? "Finished Ad Successfully" : "Finished Ad Unsuccessfully");
}

}  // namespace Vevidu::Game
