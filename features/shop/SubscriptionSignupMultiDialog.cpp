/*
 * Offers three subscription plans in one dialog, lets the player pick one, runs its purchase and
 * reports a bool to the caller of Display. Display puts a promise into the parameters and hands
 * them to the UI manager; Show reads them back and draws the dialog from them. Plan taps change
 * selected_, and the highlights, the disclaimer and the purchase all work from that one pointer.
 * The close button and the purchase handlers settle the promise through Answer and then call
 * Close, so the order Answer, Close matters throughout.
 */
#include "features/shop/SubscriptionSignupMultiDialog.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "content/ET.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/core/Logger.h"
#include "engine/ui/CanvasGroup.h"
#include "features/shop/OfferStorePurchase.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "features/shop/SubscriptionDialogUtils.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "services/trace/Trace.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.SubscriptionSignupMultiDialog"); }

void Breadcrumb(const std::string& message) { Services::Trace::Trace::Log(message); }

// An unset reference is skipped, so a template may leave out a label without the render methods
// having to check for it.
void SetText(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (Engine::Node* target = node.Get()) target->SetActive(active);
}

}  // namespace

Engine::Task<bool> SubscriptionSignupMultiDialog::Display(const game::EntityTemplate* weeklyEntityTemplate,
                                                          const game::EntityTemplate* monthlyEntityTemplate,
                                                          const game::EntityTemplate* annualEntityTemplate,
                                                          std::string bannerText) {
  auto parameters = std::make_shared<SubscriptionSignupMultiDialogParams>(weeklyEntityTemplate, monthlyEntityTemplate,
                                                                          annualEntityTemplate, std::move(bannerText),
                                                                          Engine::Promise<bool>());
  // The task is taken before the dialog is shown, so the caller holds the matching task however
  // early the dialog answers.
  Engine::Task<bool> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

void SubscriptionSignupMultiDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<SubscriptionSignupMultiDialogParams>(BaseParameters());
  // Parameters of another type give null here, and nothing is drawn; Answer then does nothing
  // either, because it checks the same pointer.
  if (!parameters_) return;
  weekly_ = parameters_->WeeklyEntityTemplate;
  monthly_ = parameters_->MonthlyEntityTemplate;
  annual_ = parameters_->AnnualEntityTemplate;
  traceDescription_ = ET::GetName(weekly_) + "," + ET::GetName(monthly_) + "," + ET::GetName(annual_);
  Breadcrumb("Offered Subscription Multi " + traceDescription_);
  // The fade starts after 0.5 s and lasts 0.5 s, so the disclaimer is fully visible about 1 s
  // after Show.
  if (DisclaimerSection) Engine::PropertyTweens::Fade(*DisclaimerSection, 1, 0.5F).Delay(0.5F);
  // Paired with ShowBannerIfDue in Close.
  SubscriptionDialogUtils::HideBanner();
  // Must be set before UpdateSelectedState and RenderSubscriptionDetails below, which both read
  // it.
  selected_ = weekly_;
  RenderPrices(weekly_, WeeklyPrices);
  RenderPrices(monthly_, MonthlyPrices);
  RenderPrices(annual_, AnnualPrices);
  RenderBundle();
  RenderWeeklyPromoText();
  RenderBannerText(parameters_->BannerText);
  UpdateSelectedState();
  RenderSubscriptionDetails();
}

void SubscriptionSignupMultiDialog::RenderPrices(const game::EntityTemplate* et,
                                                 const std::vector<Engine::Ref<TextLabel>>& priceLabels) {
  const std::string price = SubscriptionDialogUtils::PriceText(et);
  for (const auto& label : priceLabels) SetText(label, price);
}

// Fills the reward rows and their two captions from what the player is offered. Without a player
// the rows and captions stay as the template has them.
void SubscriptionSignupMultiDialog::RenderBundle() {
  Player* player = GameState::Player();
  if (player == nullptr) return;
  OfferStorePurchase::FillRows(BundleItems, player->GetSubscriptionOfferedGrants(), false, false);
  // Only exactly 86400 seconds (24 × 60 × 60) counts as daily. Any other value, such as 604800 or
  // 43200, gets the weekly texts.
  const bool daily = player->GetSubscriberRewardGrantFrequencySecondsOffered() == 86400;
  SetText(RewardsNameText, Common::Loc::alize(game::Embedded, daily ? "daily_care_package" : "weekly_care_package"));
  SetText(RewardsTimingText, Common::Loc::alize(game::Embedded, daily ? "granted_daily" : "granted_weekly"));
}

// Writes the free-period text of the weekly plan. With 7 days and no key the labels read "7 Day
// Free Trial!"; with a key, the localized text gets "7" for its "days" value. With 0 days or no
// weekly plan the text stays empty, which clears whatever the template had in the labels.
void SubscriptionSignupMultiDialog::RenderWeeklyPromoText() {
  RenderPrices(weekly_, WeeklyPrices);
  // The day count comes from the template's IAP component, whereas the disclaimer goes by
  // NativePromotionDuration from the store fields, so the two texts do not share a source.
  const std::int32_t days = weekly_ != nullptr ? weekly_->components().iap().free_promotion_duration_days() : 0;
  std::string text;
  if (days >= 1) {
    text = WeeklyPromoPeriodLocKey.empty() ? std::to_string(days) + " Day Free Trial!"
                                           : Common::Loc::alize(game::IAPLocalizationSheet, WeeklyPromoPeriodLocKey,
                                                                {{"days", std::to_string(days)}});
  }
  for (const auto& label : WeeklyPromoPeriods) SetText(label, text);
}

void SubscriptionSignupMultiDialog::RenderBannerText(const std::string& bannerText) {
  SetText(BannerTextLabel, bannerText);
}

// Sets both looks of each plan, so the highlight is right whichever plan was chosen before. Plans
// are compared by pointer: if one template were passed for two plans, both would light up.
void SubscriptionSignupMultiDialog::UpdateSelectedState() {
  SetActive(WeeklySelected, selected_ == weekly_);
  SetActive(WeeklyUnselected, selected_ != weekly_);
  SetActive(MonthlySelected, selected_ == monthly_);
  SetActive(MonthlyUnselected, selected_ != monthly_);
  SetActive(AnnualSelected, selected_ == annual_);
  SetActive(AnnualUnselected, selected_ != annual_);
}

// Redraws the legal text for the selected plan, so it has to run after each change of selected_. A
// promotion duration of 1 or more picks the wording with a promotional period; 0 picks the one
// without.
void SubscriptionSignupMultiDialog::RenderSubscriptionDetails() {
  const game::IAPStoreFields fields = SubscriptionDialogUtils::StoreFields(selected_);
  const std::string duration = SubscriptionDialogUtils::GetDurationLabel(fields);
  SetText(DisclaimerText, fields.NativePromotionDuration >= 1
                              ? SubscriptionDialogUtils::GetDisclaimerTextWithPromoPeriod(fields, duration)
                              : SubscriptionDialogUtils::GetDisclaimerTextWithoutPromoPeriod(fields, duration));
}

void SubscriptionSignupMultiDialog::OnPlanTapped(const game::EntityTemplate* plan,
                                                 const Engine::Ref<Engine::Node>& selectedLook, bool activate) {
  // A tap on the plan already selected skips the redraw and the punch, but still starts the
  // purchase when activate is true.
  if (plan != selected_) {
    selected_ = plan;
    UpdateSelectedState();
    RenderSubscriptionDetails();
    if (Engine::Node* look = selectedLook.Get()) {
      // Two Yoyo loops of 0.175 s each: up to 1.2 and back to the starting scale, 0.35 s in all.
      Engine::PropertyTweens::Scale(*look, 1.2F, PunchSeconds / 2).SetLoops(2, Engine::LoopType::Yoyo);
    }
  }
  if (activate) Common::TaskExtensions::WrapErrors(ActivateFreeTrial());
}

void SubscriptionSignupMultiDialog::OnWeeklyTapped(bool activate) { OnPlanTapped(weekly_, WeeklySelected, activate); }

void SubscriptionSignupMultiDialog::OnMonthlyTapped(bool activate) {
  OnPlanTapped(monthly_, MonthlySelected, activate);
}

void SubscriptionSignupMultiDialog::OnAnnualTapped(bool activate) { OnPlanTapped(annual_, AnnualSelected, activate); }

void SubscriptionSignupMultiDialog::OnContinueClicked() {
  Log().Info("Activating free trial");
  Common::TaskExtensions::WrapErrors(ActivateFreeTrial());
}

Engine::Task<void> SubscriptionSignupMultiDialog::ActivateFreeTrial() {
  // Copied before the await, so a tap on another plan while the purchase runs changes neither what
  // is bought nor the name in the closing breadcrumb.
  const game::EntityTemplate* plan = selected_;
  const std::string name = ET::GetName(plan);
  Breadcrumb("Activating Subscription Single " + name);
  const bool bought = co_await SubscriptionDialogUtils::Purchase(
      plan, Location, Common::Loc::alize(game::Shop, "activating_subscription"));
  Breadcrumb((bought ? "Purchased Subscription Single " : "Failed Subscription Single ") + name);
  Answer(bought);
  Close();
}

// Several paths may call this for one dialog: a purchase answers true and Close then tries false.
// The code relies on TrySetResult keeping the first result, so the real outcome must be given
// before Close is called.
void SubscriptionSignupMultiDialog::Answer(bool bought) {
  if (parameters_) parameters_->Promise.TrySetResult(bought);
}

void SubscriptionSignupMultiDialog::OnCloseClicked() {
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("PopupClose");
  Breadcrumb("Dismiss Subscription Multi " + traceDescription_);
  Answer(false);
  Close();
}

void SubscriptionSignupMultiDialog::Close() {
  // Fallback for a close that has given no answer yet, so the caller of Display is not left
  // waiting. After an earlier answer it has no effect.
  Answer(false);
  BaseDialog::Close();
  SubscriptionDialogUtils::ShowBannerIfDue();
}

void SubscriptionSignupMultiDialog::OnPurchaseSuccess() {
  // Has to come before Close, whose own answer is false.
  Answer(true);
  Close();
}

void SubscriptionSignupMultiDialog::OnPurchaseFailure() {
  HideLoadingScreen();
  Answer(false);
  Close();
}

void SubscriptionSignupMultiDialog::CleanUp() {
  Answer(true);
  Engine::Object::Destroy(&GetNode());
}

// Takes the loading screen down as the dialog starts to hide, so it does not outlast the dialog.
void SubscriptionSignupMultiDialog::BeginHide() { HideLoadingScreen(); }

void SubscriptionSignupMultiDialog::HideLoadingScreen() { Common::TaskExtensions::WrapErrors(LoadingScreen::Hide()); }

void SubscriptionSignupMultiDialog::OnIdentityEstablished() { HideLoadingScreen(); }

void SubscriptionSignupMultiDialog::ShowLoadingScreen(std::string title) {
  Common::TaskExtensions::WrapErrors(LoadingScreen::Display(std::move(title), 0, 0, LoadingScreen::DefaultAsset));
}

}  // namespace Vevidu::Game
