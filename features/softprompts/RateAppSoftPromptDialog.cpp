/*
 * Runs a two-page rating dialog and turns the player's choice into one boolean task. Display hands
 * a promise to the dialog through its parameters, and Show picks it up, fills the texts and counts
 * the display. The button handlers report what was tapped and either turn to the feedback page or
 * store an answer through CloseAnswering, which leaves the answering to Close. Two flags steer
 * this: onFeedbackPage_ shuts the star handlers after the first low rating, and answered_ shuts
 * the closing handlers after the first close.
 */
#include "features/softprompts/RateAppSoftPromptDialog.h"

#include <string>

#include "common/text/Loc.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "features/analytics/Stats.h"
#include "features/softprompts/SoftPromptHooks.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// An unbound label is skipped, so a template may leave one out.
void SetText(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> RateAppSoftPromptDialog::Display() {
  auto parameters = std::make_shared<RateAppSoftPromptDialogParams>();
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  Engine::Task<bool> answered = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answered;
}

void RateAppSoftPromptDialog::Show() {
  if (auto parameters = std::dynamic_pointer_cast<RateAppSoftPromptDialogParams>(BaseParameters()))
    promise_ = parameters->Promise;
  if (FeedbackGroup) FeedbackGroup->GetNode().SetActive(false);
  if (RateGroup) {
    RateGroup->GetNode().SetActive(true);
    RateGroup->alpha = 1;
  }
  const Common::LocSubstitutions app = {{"appName", SoftPromptHooks::Installed().AppDisplayName}};
  SetText(HeaderText, Common::Loc::alize(game::General, "rate_app_header_text", app));
  SetText(RateBodyText, Common::Loc::alize(game::General, "rate_app_body_text", app));
  SetText(RateCTAText, Common::Loc::alize(game::General, "rate_app_cta_text", app));
  SetText(FeedbackBodyText, Common::Loc::alize(game::General, "rate_app_feedback_body_text", app));
  SetText(FeedbackCTAText, Common::Loc::alize(game::General, "rate_app_feedback_cta_text", app));
  SetText(CancelButtonLabel, Common::Loc::alize(game::General, "rate_app_cancel_button"));
  SetText(FeedbackButtonLabel, Common::Loc::alize(game::General, "rate_app_feedback_button"));
  Stats::Count(StatsAction::app_soft_review_displayed);
}

void RateAppSoftPromptDialog::OnStarsClicked(int stars) {
  if (onFeedbackPage_ || answered_) return;
  Stats::Count(StatsAction::app_soft_review_clicked, {{StatsProp::stars, stars}});
  OnBadReviewClicked();
}

// The fifth star lands here, so the count is the fixed 5 and the feedback page is never turned to.
void RateAppSoftPromptDialog::OnGoodReviewClicked() {
  if (onFeedbackPage_ || answered_) return;
  Stats::Count(StatsAction::app_soft_review_clicked, {{StatsProp::stars, 5}});
  CloseAnswering(true);
}

void RateAppSoftPromptDialog::OnCloseClicked() {
  if (answered_) return;
  Stats::Count(StatsAction::app_soft_review_dismissed);
  CloseAnswering(false);
}

void RateAppSoftPromptDialog::OnBadReviewClicked() {
  if (onFeedbackPage_) return;
  onFeedbackPage_ = true;
  if (FeedbackGroup) {
    FeedbackGroup->GetNode().SetActive(true);
    // Starts at 0 so that the page, switched on just above, fades in instead of appearing at full
    // strength.
    FeedbackGroup->alpha = 0;
    Engine::PropertyTweens::Fade(*FeedbackGroup, 1, PageFadeSeconds);
  }
  if (RateGroup) {
    // The stars stay drawn while they fade, but take no more taps.
    RateGroup->interactable = false;
    RateGroup->blocksRaycasts = false;
    Engine::PropertyTweens::Fade(*RateGroup, 0, PageFadeSeconds);
  }
}

void RateAppSoftPromptDialog::OnFeedbackClicked() {
  if (answered_) return;
  // Closing first sets answered_, so a second tap counts nothing and asks for no second mail. The
  // mail hook runs after the false answer has been given.
  CloseAnswering(false);
  Stats::Count(StatsAction::app_soft_review_feedback_displayed);
  const SoftPromptHooks& hooks = SoftPromptHooks::Installed();
  if (hooks.SupportMail) hooks.SupportMail(hooks.AppDisplayName + " Feedback");
}

void RateAppSoftPromptDialog::OnFeedbackDismissed() {
  if (answered_) return;
  Stats::Count(StatsAction::app_soft_review_feedback_dismissed);
  CloseAnswering(false);
}

void RateAppSoftPromptDialog::CloseAnswering(bool fiveStars) {
  // Stored before Close, which reads it; a close from elsewhere finds the default false.
  answer_ = fiveStars;
  Close();
}

void RateAppSoftPromptDialog::Close() {
  BaseDialog::Close();
  if (answered_) return;
  // Set before the promise is resolved, so a continuation that closes the dialog again returns at
  // the check above.
  answered_ = true;
  if (promise_ != nullptr) promise_->TrySetResult(answer_);
}

}  // namespace Vevidu::Game
