/*
 * Fills the ad test dialog's label with the readiness of four ad kinds and the last ad result, and
 * passes its button clicks on to the ad mediation manager. The manager and the simulated ads
 * switch come from DevToolsReach, and either may be absent. Playing an ad is a coroutine that
 * waits for the display result, turns it into text and hands it to UpdateText, which keeps it for
 * later refreshes.
 */
#include "features/devtools/AdsTestDialog.h"

#include "common/Guid.h"
#include "common/TaskExtensions.h"
#include "common/text/BoolText.h"
#include "features/ads/AdMediationManager.h"
#include "features/devtools/DevToolsReach.h"
#include "match/screen/IRewardedVideoAds.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

constexpr const char* Source = "AdsTestDialog";

// Looked up at each use and may be null, so callers check it first.
AdMediationManager* Ads() { return DevToolsReach::Get().Ads; }

}  // namespace

std::shared_ptr<AdsTestDialogParams> AdsTestDialog::Display() {
  auto parameters = std::make_shared<AdsTestDialogParams>();
  // Without an installed UI manager nothing is shown, yet the caller still gets the parameters.
  if (UIManager* ui = UIManager::Installed()) ui->ShowDialog(parameters);
  return parameters;
}

std::string AdsTestDialog::DescribeResult(const VideoAdDisplayResult& result) {
  std::string text;
  text += "Shown: " + Common::BoolText(result.ShownSuccessfully) + "\n";
  text += "Finished: " + Common::BoolText(result.FinishedSuccessfully) + "\n";
  text += "Timed out: " + Common::BoolText(result.DidTimeOut) + "\n";
  text += "Reward: " + Common::BoolText(result.ShouldReward) + "\n";
  text += "Interstitial for video: " + Common::BoolText(result.IsRvFauxItt) + "\n";
  // Unset optional fields leave the rest of their line blank, so the number of lines stays the
  // same.
  text += "Error: " + result.ErrorMessage.value_or("") + "\n";
  text += "View id: " + result.ViewId.value_or("") + "\n";
  text += "Placement: " + result.StatsPlacementName.value_or("");
  return text;
}

void AdsTestDialog::Show() {
  SetToggleTestAdsButtonText();
  UpdateText({});
}

void AdsTestDialog::SetToggleTestAdsButtonText() {
  const DevToolsReach& reach = DevToolsReach::Get();
  // An unset callback counts as simulated ads being off, so the button offers to enable them.
  const bool testMode = reach.AdTestMode && reach.AdTestMode();
  if (toggleTestAdsButtonText)
    toggleTestAdsButtonText->SetText(testMode ? "Disable simulated ads" : "Enable simulated ads");
}

void AdsTestDialog::UpdateText(const std::string& result) {
  // Stored before the label check, so LastResult is up to date even when no label is bound.
  if (!result.empty()) lastResult_ = result;
  if (!debugText) return;
  AdMediationManager* ads = Ads();
  // With no manager the check isn't called and the line reads as not ready.
  const auto ready = [ads](auto check) { return Common::BoolText(ads != nullptr && check(*ads)); };
  debugText->SetText(
      "Is Interstitial ready?: " + ready([](AdMediationManager& a) { return a.IsInterstitialReady(); }) +
      "\nIs RV ready?: " + ready([](AdMediationManager& a) { return a.IsRewardedVideoAvailable(); }) +
      "\nIs High CPM RV ready?: " + ready([](AdMediationManager& a) { return a.IsHighCPMRewardedAdSlotReady(); }) +
      "\nIs High CPM ITT ready?: " + ready([](AdMediationManager& a) { return a.IsHighCPMInterstitialReady(); }) +
      "\n" + lastResult_);
}

void AdsTestDialog::OnShowMediationDebuggerClicked() {
  if (AdMediationManager* ads = Ads()) ads->ShowMediationDebugger();
}

void AdsTestDialog::OnShowCreativeDebuggerClicked() {
  if (AdMediationManager* ads = Ads()) ads->ShowCreativeDebugger();
}

// A click handler returns void and can't await, so the task goes to WrapErrors.
void AdsTestDialog::OnPlayInterstitialClicked() { Common::TaskExtensions::WrapErrors(PlayInterstitial()); }

void AdsTestDialog::OnPlayRewardedVideoClicked() { Common::TaskExtensions::WrapErrors(PlayRewardedVideo()); }

Engine::Task<void> AdsTestDialog::PlayInterstitial() {
  AdMediationManager* ads = Ads();
  if (ads == nullptr) co_return;
  const VideoAdDisplayResult result = co_await ads->DisplayVideoInterstitial(Common::Guid::NewGuid(), Source, false);
  // Runs once the ad call has finished; until then the refreshes keep showing the earlier result.
  UpdateText(DescribeResult(result));
}

Engine::Task<void> AdsTestDialog::PlayRewardedVideo() {
  AdMediationManager* ads = Ads();
  if (ads == nullptr) co_return;
  const VideoAdDisplayResult result = co_await ads->DisplayRewardedVideo(Source, Common::Guid::NewGuid());
  UpdateText(DescribeResult(result));
}

void AdsTestDialog::OnToggleTestAdsClicked() {
  if (const DevToolsReach& reach = DevToolsReach::Get(); reach.ToggleAdTestMode) reach.ToggleAdTestMode();
  // Reads the mode back instead of assuming it flipped, so the caption stays right when there is
  // no toggle callback.
  SetToggleTestAdsButtonText();
}

}  // namespace Vevidu::Game
