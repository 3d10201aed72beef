/*
 * Runs the renewal offer from placing its layout to answering the caller's awaited bool. Begin
 * loads the layout, finds this component on it and awaits the task from Init, which stays pending
 * until Finish resolves the promise. A purchase goes through ActivateFreeTrial to
 * OnIdentityEstablished and answers true, while Close answers false. An engaged promise_ marks a
 * begun dialog, and purchasing_ holds off a second purchase or a close while one is running.
 */
#include "features/shop/RenewSubscriptionDialog.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/core/Logger.h"
#include "engine/ui/CanvasGroup.h"
#include "features/shop/SubscriptionDialogUtils.h"
#include "features/shop/SubscriptionSignupSlimDialog.h"
#include "player/Player.h"
#include "player/ports/IIAPManager.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.RenewSubscriptionDialog"); }

}  // namespace

Engine::Task<bool> RenewSubscriptionDialog::Begin(const game::EntityTemplate* subscriptionToOffer) {
  // Read before the first suspension, because the id is what can be carried across the load; 0
  // stands for no subscription.
  const std::int32_t etid = subscriptionToOffer != nullptr ? subscriptionToOffer->entity_template_id() : 0;
  Log().Error("Offering account renewal signup using subscription " + std::to_string(etid));
  UIManager* manager = UIManager::Installed();
  if (manager == nullptr) co_return false;
  Engine::Node* placed = co_await manager->AddRawToSystemCanvas(Asset);
  // A restart while the layout loaded freed the content the subscription came from.
  Player* player = GameState::Player();
  // With no id or no player, Init still runs with null, and ActivateFreeTrial then returns without
  // buying.
  subscriptionToOffer = etid != 0 && player != nullptr ? player->GetEntityTemplateById(etid) : nullptr;
  RenewSubscriptionDialog* dialog = placed != nullptr ? placed->GetComponent<RenewSubscriptionDialog>() : nullptr;
  if (dialog == nullptr) {
    Log().Error("The renewal layout has no renewal component");
    // The node is already on the canvas, so it has to be removed here; no dialog exists that could
    // close it later.
    if (placed != nullptr) Engine::Object::Destroy(placed);
    co_return false;
  }
  // This copy is the renewal's: the sign-up dialog sharing the layout stays out of it.
  if (auto* signup = placed->GetComponent<SubscriptionSignupSlimDialog>()) Engine::Object::DestroyImmediate(signup);
  co_return co_await dialog->Init(subscriptionToOffer);
}

Engine::Task<bool> RenewSubscriptionDialog::Init(const game::EntityTemplate* subscriptionToOffer) {
  // Comes first because Begun turns true here, which opens the click and close handlers, and
  // Finish needs a promise to resolve.
  promise_.emplace();
  Engine::Task<bool> result = promise_->GetTask();
  if (LoadingScreen) LoadingScreen->GetNode().SetActive(false);
  if (DisclaimerSection) Engine::PropertyTweens::Fade(*DisclaimerSection, 1, 0.1F).Delay(0.5F);
  offeredSubscription_ = subscriptionToOffer;
  // The store fields are kept in a member that the render methods read, so this must come before
  // RenderSubscriptionDetails.
  offeredSubscriptionConfig_ = SubscriptionDialogUtils::StoreFields(subscriptionToOffer);
  RenderSubscriptionDetails();
  // Close is the counterpart that may bring the banner back; the paths that answer true do not ask
  // for it.
  SubscriptionDialogUtils::HideBanner();
  return result;
}

void RenewSubscriptionDialog::RenderSubscriptionDetails() {
  const std::string duration = SubscriptionDialogUtils::GetDurationLabel(offeredSubscriptionConfig_);
  // A promotion duration of 1 or more selects the promotion wording; 0 selects the plain price per
  // period.
  if (offeredSubscriptionConfig_.NativePromotionDuration >= 1) {
    RenderSubscriptionDetailsWithPromoPeriod(duration);
  } else {
    RenderSubscriptionDetailsWithoutPromoPeriod(duration);
  }
  // Not awaited, so Init can return its task while the tap delay is still running.
  Common::TaskExtensions::WrapErrors(MakeDisclaimerTappable());
}

void RenewSubscriptionDialog::RenderSubscriptionDetailsWithPromoPeriod(const std::string& durationLabel) {
  const game::IAPStoreFields& fields = offeredSubscriptionConfig_;
  if (PromotionDurationTextLabel) {
    PromotionDurationTextLabel->SetText(SubscriptionDialogUtils::GetPromoText(fields, durationLabel, false));
  }
  if (DisclaimerTextLabel) {
    DisclaimerTextLabel->SetText(SubscriptionDialogUtils::GetDisclaimerTextWithPromoPeriod(fields, durationLabel));
  }
}

void RenewSubscriptionDialog::RenderSubscriptionDetailsWithoutPromoPeriod(const std::string& durationLabel) {
  const game::IAPStoreFields& fields = offeredSubscriptionConfig_;
  if (PromotionDurationTextLabel) {
    PromotionDurationTextLabel->SetText(
        SubscriptionDialogUtils::GetPricePerPeriodText(fields.LocalizedPrice, durationLabel));
  }
  if (DisclaimerTextLabel) {
    DisclaimerTextLabel->SetText(SubscriptionDialogUtils::GetDisclaimerTextWithoutPromoPeriod(fields, durationLabel));
  }
}

Engine::Task<void> RenewSubscriptionDialog::MakeDisclaimerTappable() {
  // Raycasts are switched on once the delay of 100 ms has passed; without a label there is nothing
  // to switch.
  co_await Engine::Delay(DisclaimerTapDelayMs);
  if (!DisclaimerTextLabel) co_return;
  DisclaimerTextLabel->SetRaycastTarget(true);
}

void RenewSubscriptionDialog::OnCreateAccountSkipClicked() {
  // An idle copy on a shared layout ignores the click, and so does a dialog whose purchase is
  // still running.
  if (!Begun() || purchasing_) return;
  Log().Info("Activating free trial");
  Common::TaskExtensions::WrapErrors(ActivateFreeTrial());
}

Engine::Task<void> RenewSubscriptionDialog::ActivateFreeTrial() {
  IIAPManager* iap = ServiceLocator::IapManager();
  // Leaves before purchasing_ is set, so an offer that cannot be bought does not block Close.
  if (iap == nullptr || offeredSubscription_ == nullptr) co_return;
  // Set before the await, since clicks can arrive while the purchase is suspended.
  purchasing_ = true;
  ShowLoadingScreen("Activating Subscription!");
  // Stays false when the purchase throws, so a fault takes the same path as a refusal: the busy
  // layer goes and the dialog remains open.
  bool bought = false;
  try {
    bought = co_await iap->PurchaseSubscription(*offeredSubscription_, Location);
  } catch (const std::exception& error) {
    // A faulted purchase is a failed one: the busy layer must not stay up.
    Log().Error(std::string("Renewal purchase faulted: ") + error.what());
  }
  purchasing_ = false;
  if (bought) {
    OnIdentityEstablished();
  } else {
    HideLoadingScreen();
  }
}

void RenewSubscriptionDialog::ShowLoadingScreen(std::string title) {
  if (!LoadingScreen) return;
  LoadingScreen->GetNode().SetActive(true);
  // The layer starts transparent so that the fade to 1 is visible from its beginning.
  LoadingScreen->alpha = 0;
  if (LoadingScreenTitleText) LoadingScreenTitleText->SetText(std::move(title));
  Engine::PropertyTweens::Fade(*LoadingScreen, 1, LoadingFadeSeconds);
}

void RenewSubscriptionDialog::HideLoadingScreen() {
  if (!LoadingScreen) return;
  // The callback captures this copy of the reference and not the dialog, because
  // OnIdentityEstablished destroys the dialog's node right after starting the fade. Get is tested
  // in the callback since the layer may be gone by then.
  const Engine::Ref<Engine::CanvasGroup> layer = LoadingScreen;
  Engine::PropertyTweens::Fade(*LoadingScreen, 0, LoadingFadeSeconds).OnComplete([layer] {
    if (Engine::CanvasGroup* group = layer.Get()) group->GetNode().SetActive(false);
  });
}

// Only lifts the busy layer; the promise stays unanswered and the dialog stays placed.
void RenewSubscriptionDialog::BeginHide() { HideLoadingScreen(); }

void RenewSubscriptionDialog::OnIdentityEstablished() {
  HideLoadingScreen();
  // The caller hears of the purchase: the dialog goes without another answer.
  Finish(true);
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("LevelComplete");
}

void RenewSubscriptionDialog::CleanUp() {
  // An idle copy has no promise to answer, so it must leave before Finish.
  if (!Begun()) return;
  Finish(true);
}

void RenewSubscriptionDialog::Close() {
  // Refused during a purchase, so the caller is not told false while the outcome is still open.
  if (!Begun() || purchasing_) return;
  Finish(false);
  SubscriptionDialogUtils::ShowBannerIfDue();
}

// Needs a begun dialog, since it dereferences promise_; CleanUp and Close test Begun first. The
// answer is given before the node is destroyed.
void RenewSubscriptionDialog::Finish(bool result) {
  promise_->TrySetResult(result);
  Engine::Object::Destroy(&GetNode());
}

}  // namespace Vevidu::Game
