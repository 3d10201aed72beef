/*
 * Declares the single-product sign-up dialog and its parameters. One object carries the offered
 * template in and the promise for the result out, and the dialog keeps a shared pointer to it from
 * Show on. The purchase and the close button work on what Show has stored.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/templates/content.pb.h"
#include "schema/game/shop/IAPComponent.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class CanvasGroup;
}

namespace Vevidu::Game {

class ShopBundleSingleItem;
class TextLabel;

// The template pointer is not owned and must stay valid while the dialog is open. Unlike the
// promise, which is moved in, it is simply copied.
class SubscriptionSignupSingleDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/SubscriptionSignupSlimDialog";

  SubscriptionSignupSingleDialogParams(const game::EntityTemplate* subscriptionToOffer, Engine::Promise<bool> promise)
      : Promise(std::move(promise)), SubscriptionToOffer(subscriptionToOffer) {
    AssetName = Asset;
  }

  Engine::Promise<bool> Promise;
  const game::EntityTemplate* SubscriptionToOffer;
};

// The sign-up for one subscription product: its price per period, the
// subscriber rewards and the legal terms. It answers whether it was bought.
class SubscriptionSignupSlimDialog : public BaseDialog {
  // The scene references below are named in this list; a new Ref field belongs there too.
  ENGINE_COMPONENT(SubscriptionSignupSlimDialog)
  ENGINE_REFS(BaseDialog, BundleItems, PromotionDurationTextLabel, DisclaimerTextLabel, DisclaimerSection)
 public:
  // Names this dialog as the origin when it starts a purchase.
  static constexpr const char* Location = "subscription_signup_slim";
  // Milliseconds, so the terms become tappable a tenth of a second after they are drawn.
  static constexpr int DisclaimerTapDelayMs = 100;

  static Engine::Task<bool> Display(const game::EntityTemplate* subscriptionToOffer);

  void Show() override;
  void Close() override;
  void OnCreateAccountSkipClicked();
  void OnCloseClicked();
  void OnPurchaseSuccess();
  void OnPurchaseFailure();
  void CleanUp();
  void BeginHide();
  void HideLoadingScreen();
  void ShowLoadingScreen(std::string title);
  Engine::Task<void> ActivateFreeTrial();

  std::vector<Engine::Ref<ShopBundleSingleItem>> BundleItems;
  // Shows the promotion text when there is one, otherwise the price per period.
  Engine::Ref<TextLabel> PromotionDurationTextLabel;
  Engine::Ref<TextLabel> DisclaimerTextLabel;
  Engine::Ref<Engine::CanvasGroup> DisclaimerSection;

 private:
  void RenderSubscriptionDetails();
  void RenderBundle();
  // The links in the terms take taps only once the text is laid out.
  Engine::Task<void> MakeDisclaimerTappable();
  void Answer(bool bought);

  std::shared_ptr<SubscriptionSignupSingleDialogParams> parameters_;
  const game::EntityTemplate* offeredSubscription_ = nullptr;
  // A copy of the store fields taken in Show; it does not follow later changes.
  game::IAPStoreFields offeredSubscriptionConfig_;
};

}  // namespace Vevidu::Game
