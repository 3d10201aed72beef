#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class CanvasGroup;
}  // namespace Engine

namespace Vevidu::Game {

class TextLabel;

class RateAppSoftPromptDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/RateAppSoftPromptDialog";
  RateAppSoftPromptDialogParams() { AssetName = Asset; }

  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// The star rating before the store's review: five stars answer true at
// once; fewer turn to the feedback page, which never turns back. Every way
// out closes the dialog first and then answers, exactly once; a close that
// no button made (the back key) answers false, as a skip.
class RateAppSoftPromptDialog : public BaseDialog {
  ENGINE_COMPONENT(RateAppSoftPromptDialog)
  ENGINE_REFS(BaseDialog, RateGroup, FeedbackGroup, HeaderText, RateBodyText, RateCTAText, FeedbackBodyText,
              FeedbackCTAText, CancelButtonLabel, FeedbackButtonLabel)
 public:
  static constexpr float PageFadeSeconds = 0.5F;

  static Engine::Task<bool> Display();

  Engine::Ref<Engine::CanvasGroup> RateGroup;
  Engine::Ref<Engine::CanvasGroup> FeedbackGroup;
  Engine::Ref<TextLabel> HeaderText;
  Engine::Ref<TextLabel> RateBodyText;
  Engine::Ref<TextLabel> RateCTAText;
  Engine::Ref<TextLabel> FeedbackBodyText;
  Engine::Ref<TextLabel> FeedbackCTAText;
  Engine::Ref<TextLabel> CancelButtonLabel;
  Engine::Ref<TextLabel> FeedbackButtonLabel;

  void Show() override;
  void Close() override;

  void OnOneStarClicked() { OnStarsClicked(1); }
  void OnTwoStarClicked() { OnStarsClicked(2); }
  void OnThreeStarClicked() { OnStarsClicked(3); }
  void OnFourStarClicked() { OnStarsClicked(4); }
  void OnGoodReviewClicked();
  void OnCloseClicked();
  void OnBadReviewClicked();
  void OnFeedbackClicked();
  void OnFeedbackDismissed();

  bool IsOnFeedbackPage() const { return onFeedbackPage_; }

 private:
  void OnStarsClicked(int stars);
  void CloseAnswering(bool fiveStars);

  std::shared_ptr<Engine::Promise<bool>> promise_;
  bool answer_ = false;
  bool answered_ = false;
  bool onFeedbackPage_ = false;
};

}  // namespace Vevidu::Game
