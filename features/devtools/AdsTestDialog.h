#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class TextLabel;
struct VideoAdDisplayResult;

class AdsTestDialogParams : public BaseDialogParams {
 public:
  AdsTestDialogParams() { AssetName = "UI/Dialogs/AdsTestDialog"; }
};

// Shows whether each kind of full-screen ad is ready, plays an interstitial
// or a rewarded video on request, opens the ad SDK's debuggers and switches
// the simulated ads. The last ad result stays under the readiness lines.
class AdsTestDialog : public BaseDialog {
  ENGINE_COMPONENT(AdsTestDialog)
  ENGINE_REFS(BaseDialog, debugText, toggleTestAdsButtonText)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/AdsTestDialog";

  static std::shared_ptr<AdsTestDialogParams> Display();
  // One field a line.
  static std::string DescribeResult(const VideoAdDisplayResult& result);

  Engine::Ref<TextLabel> debugText;
  Engine::Ref<TextLabel> toggleTestAdsButtonText;

  void Show() override;
  void OnShowMediationDebuggerClicked();
  void OnShowCreativeDebuggerClicked();
  void OnPlayInterstitialClicked();
  void OnPlayRewardedVideoClicked();
  void OnToggleTestAdsClicked();
  void SetToggleTestAdsButtonText();
  const std::string& LastResult() const { return lastResult_; }

 protected:
  void OnUpdate() override { UpdateText({}); }

 private:
  // An empty result keeps the last one.
  void UpdateText(const std::string& result);
  Engine::Task<void> PlayInterstitial();
  Engine::Task<void> PlayRewardedVideo();

  std::string lastResult_ = "Tap a button above";
};

}  // namespace Vevidu::Game
