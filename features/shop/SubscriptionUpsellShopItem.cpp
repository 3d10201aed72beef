/*
 * Draws the shop entry that advertises the subscription and starts the sign-up when it is tapped.
 * Render stores the item, and the purchase later passes it to the store check.
 */
#include "features/shop/SubscriptionUpsellShopItem.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/text/Loc.h"
#include "features/shop/ShopDialog.h"
#include "features/shop/SubscriptionSignupFlow.h"
#include "game/templates/content_localization.pb.h"
#include "ui/widgets/AnimatedTextLabel.h"

namespace Vevidu::Game {

void SubscriptionUpsellShopItem::Render(std::shared_ptr<ShopViewItem> item) {
  // The base view's drawing does not apply: the item has no price of its own.
  viewItem_ = std::move(item);
  if (SmallText) SmallText->SetText(Common::Loc::alize(game::Shop, "subscribe_header_text"));
  if (AnimatedTextLabel* big = BigText.Get()) {
    big->SetText(Common::Loc::alize(game::Shop, "subscribe_big_text"));
    big->TriggerAnimIfRelevant();
  }
  if (SubscribeButtonText) SubscribeButtonText->SetText(Common::Loc::alize(game::Shop, "subscribe_button_text"));
}

// A click handler cannot await, so the task is handed to WrapErrors.
void SubscriptionUpsellShopItem::OnPurchaseClicked() { Common::TaskExtensions::WrapErrors(BeginPurchase()); }

Engine::Task<void> SubscriptionUpsellShopItem::BeginPurchase() {
  // Held as a Ref across the awaits, so a shop destroyed in the meantime gives null at the end
  // instead of a dangling pointer.
  const Engine::Ref<ShopDialog> dialog(Dialog());
  const bool ready = co_await ShopDialog::CheckIAPNotLoaded(viewItem_.get());
  // Despite the name of the check, true means that the purchase can go on.
  if (!ready) co_return;
  const bool subscribed = co_await SubscriptionSignupFlow::Begin(false, "");
  // Without a subscription the shop stays open.
  if (!subscribed) co_return;
  if (ShopDialog* shop = dialog.Get()) shop->Close();
}

}  // namespace Vevidu::Game
