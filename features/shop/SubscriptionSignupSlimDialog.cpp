/*
 * Offers a single subscription, runs its purchase and reports a bool to the caller of Display.
 * Display passes the template and a promise through the UI manager; Show takes them up, caches the
 * store fields and draws the price, the terms and the rewards. The purchase and close handlers
 * settle the promise through Answer before they call Close, because Close itself answers false.
 */
#include "features/shop/SubscriptionSignupSlimDialog.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "content/ET.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/core/Logger.h"
#include "engine/ui/CanvasGroup.h"
#include "features/shop/OfferStorePurchase.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "features/shop/SubscriptionDialogUtils.h"
#include "player/Player.h"
#include "services/trace/Trace.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.SubscriptionSignupSlimDialog"); }

void Breadcrumb(const std::string& message) { Services::Trace::Trace::Log(message); }

}  // namespace

Engine::Task<bool> SubscriptionSignupSlimDialog::Display(const game::EntityTemplate* subscriptionToOffer) {
  Log().Error("Offering account signup using subscription " + ET::GetName(subscriptionToOffer));
  Breadcrumb("Offered Subscription Single " + ET::GetName(subscriptionToOffer));
  auto parameters =
      std::make_shared<SubscriptionSignupSingleDialogParams>(subscriptionToOffer, Engine::Promise<bool>());
  // Taken before ShowDialog, so the caller gets the task of this very promise even if the dialog
  // answers at once.
  Engine::Task<bool> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

void SubscriptionSignupSlimDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<SubscriptionSignupSingleDialogParams>(BaseParameters());
  // With parameters of another type the dialog stays undrawn and the banner is left alone.
  if (!parameters_) return;
  // Waits 0.5 s and then fades in over 0.1 s, so the terms are fully visible after about 0.6 s.
  if (DisclaimerSection) Engine::PropertyTweens::Fade(*DisclaimerSection, 1, 0.1F).Delay(0.5F);
  offeredSubscription_ = parameters_->SubscriptionToOffer;
  // Cached before RenderSubscriptionDetails, which reads the stored copy and not the template.
  offeredSubscriptionConfig_ = SubscriptionDialogUtils::StoreFields(offeredSubscription_);
  RenderSubscriptionDetails();
  RenderBundle();
  SubscriptionDialogUtils::HideBanner();
}

// Writes the headline and the legal text from the same store fields. Both choose by one flag so
// that they agree: a promotion duration of 7 gives the promo headline and the terms with a
// promotional period, while 0 gives the price per period and the terms without one.
void SubscriptionSignupSlimDialog::RenderSubscriptionDetails() {
  const game::IAPStoreFields& fields = offeredSubscriptionConfig_;
  const std::string duration = SubscriptionDialogUtils::GetDurationLabel(fields);
  const bool promotion = fields.NativePromotionDuration >= 1;
  if (PromotionDurationTextLabel) {
    PromotionDurationTextLabel->SetText(
        promotion ? SubscriptionDialogUtils::GetPromoText(fields, duration, false)
                  : SubscriptionDialogUtils::GetPricePerPeriodText(fields.LocalizedPrice, duration));
  }
  if (DisclaimerTextLabel) {
    DisclaimerTextLabel->SetText(promotion
                                     ? SubscriptionDialogUtils::GetDisclaimerTextWithPromoPeriod(fields, duration)
                                     : SubscriptionDialogUtils::GetDisclaimerTextWithoutPromoPeriod(fields, duration));
  }
  // Started without waiting, so Show finishes at once and the label becomes tappable later.
  Common::TaskExtensions::WrapErrors(MakeDisclaimerTappable());
}

Engine::Task<void> SubscriptionSignupSlimDialog::MakeDisclaimerTappable() {
  co_await Engine::Delay(DisclaimerTapDelayMs);
  // Checked after the wait, so it goes by the reference as it is then; a template without this
  // label ends here.
  if (!DisclaimerTextLabel) co_return;
  DisclaimerTextLabel->SetRaycastTarget(true);
}

// The rows come from the reward list named in the player's tuning, not from the offered
// subscription, so they are the same whichever product is offered. Without a player the rows stay
// as they are.
void SubscriptionSignupSlimDialog::RenderBundle() {
  Player* player = GameState::Player();
  if (player == nullptr) return;
  const game::EntityTemplate* list = player->GetEntityTemplateById(player->Tuning().subscriber_reward_grant_list());
  OfferStorePurchase::FillRows(BundleItems, Player::GetSubscriberGrants(list), false, false);
}

void SubscriptionSignupSlimDialog::OnCreateAccountSkipClicked() {
  Log().Info("Activating free trial");
  Common::TaskExtensions::WrapErrors(ActivateFreeTrial());
}

// Runs the purchase and passes on its result. Both a success and a failure close the dialog, so a
// player whose purchase failed has to open it again to retry.
Engine::Task<void> SubscriptionSignupSlimDialog::ActivateFreeTrial() {
  const std::string name = ET::GetName(offeredSubscription_);
  Breadcrumb("Activating Subscription Single " + name);
  const bool bought =
      co_await SubscriptionDialogUtils::Purchase(offeredSubscription_, Location, "Activating Subscription!");
  Breadcrumb((bought ? "Purchased Subscription Single " : "Failed Subscription Single ") + name);
  Answer(bought);
  Close();
}

// The first answer is meant to stand: after a purchase has answered true, the false from Close
// must not replace it. This rests on TrySetResult ignoring later results.
void SubscriptionSignupSlimDialog::Answer(bool bought) {
  if (parameters_) parameters_->Promise.TrySetResult(bought);
}

void SubscriptionSignupSlimDialog::OnCloseClicked() {
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("PopupClose");
  Breadcrumb("Dismissed Subscription Single " + ET::GetName(offeredSubscription_));
  Answer(false);
  Close();
}

void SubscriptionSignupSlimDialog::Close() {
  BaseDialog::Close();
  // Gives an answer for closes that came with none, so the awaiting caller can go on.
  Answer(false);
  // Counterpart of HideBanner in Show.
  SubscriptionDialogUtils::ShowBannerIfDue();
}

void SubscriptionSignupSlimDialog::OnPurchaseSuccess() {
  // The loading screen is separate from the dialog and is hidden by its own call, here and on
  // failure.
  HideLoadingScreen();
  Answer(true);
  Close();
}

void SubscriptionSignupSlimDialog::OnPurchaseFailure() {
  HideLoadingScreen();
  Answer(false);
  Close();
}

void SubscriptionSignupSlimDialog::CleanUp() { Engine::Object::Destroy(&GetNode()); }

void SubscriptionSignupSlimDialog::BeginHide() { HideLoadingScreen(); }

void SubscriptionSignupSlimDialog::HideLoadingScreen() { Common::TaskExtensions::WrapErrors(LoadingScreen::Hide()); }

void SubscriptionSignupSlimDialog::ShowLoadingScreen(std::string title) {
  Common::TaskExtensions::WrapErrors(LoadingScreen::Display(std::move(title), 0, 0, LoadingScreen::DefaultAsset));
}

}  // namespace Vevidu::Game
