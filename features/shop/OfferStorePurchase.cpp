/*
 * Runs a store purchase for the offer dialogs and supplies what they show around it: price label,
 * goods and rows. Run checks the store and the product, puts up the overlay, makes the store call,
 * then reports a failure or celebrates a success. Because a wait can outlast the loaded content,
 * it carries the product's id and fetches the template anew. Settle passes a finished sale on to
 * the dialog and to its caller.
 */
#include "features/shop/OfferStorePurchase.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "features/shop/ShopDialog.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/ports/IIAPManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.OfferStorePurchase"); }

// A reference that is unset, or whose node is gone, gives null and is skipped, so callers needn't
// check it after a wait.
void SetCatcher(const Engine::Ref<Engine::Node>& catcher, bool shown) {
  if (Engine::Node* node = catcher.Get()) node->SetActive(shown);
}

// A missing product always stops the purchase; the store fields only when asked.
Engine::Task<bool> CheckProduct(const game::EntityTemplate* product, bool storeFields) {
  if (product == nullptr) {
    Log().Error("Couldn't find an entity template by id");
    co_return false;
  }
  if (!storeFields) co_return true;
  if (!product->components().has_iap()) {
    Log().Error(std::to_string(product->entity_template_id()) + " was not a valid IAP et");
    co_return false;
  }
  // A product with a subscription group is refused with an alert, since this path sells one-time
  // goods only.
  if (!product->components().iap().subscription_group_id().empty()) {
    co_await AlertDialog::Display("Not supported", "Purchasing subscriptions not supported by shop yet!", "OK", true);
    co_return false;
  }
  co_return true;
}

// The parameters are taken by value because this coroutine goes on after Settle has returned;
// references would dangle at the first wait.
Engine::Task<void> AwaitSettlement(Engine::Task<bool> sale, Engine::Promise<bool> answer,
                                   std::function<bool(bool)> endInDialog) {
  bool sold = false;
  try {
    sold = co_await sale;
  } catch (...) {
    // A fault ends the dialog as an unsold try. Only if the dialog was already gone is the answer
    // set here, and the fault then goes on to WrapErrors.
    if (!endInDialog(false)) answer.TrySetResult(false);
    throw;
  }
  if (sold) answer.TrySetResult(true);
  // After a sale the answer is already true, so this line matters for a failed one whose dialog
  // has gone: its caller still hears false.
  if (!endInDialog(sold)) answer.TrySetResult(sold);
}

}  // namespace

void OfferStorePurchase::Settle(Engine::Task<bool> sale, Engine::Promise<bool> answer,
                                std::function<bool(bool)> endInDialog) {
  Common::TaskExtensions::WrapErrors(AwaitSettlement(std::move(sale), answer, std::move(endInDialog)));
}

const game::EntityTemplate* OfferStorePurchase::Template(std::int32_t id) {
  Player* player = GameState::Player();
  return player != nullptr ? player->GetEntityTemplateById(id) : nullptr;
}

std::vector<game::Grant> OfferStorePurchase::IapGrants(const game::EntityTemplate* product) {
  if (product == nullptr) return {};
  const auto& grants = product->components().iap().grants();
  // The grants are copied out, so the list stays usable after the content that held the product is
  // freed.
  return {grants.begin(), grants.end()};
}

std::string OfferStorePurchase::BuyLabel(const game::EntityTemplate* product) {
  IIAPManager* iap = ServiceLocator::IapManager();
  // A null product, no store or a store still loading all lead to the general buy text, so a
  // button is never left without a label source.
  if (product != nullptr && iap != nullptr && iap->HasCompletedLoading())
    return iap->StoreFieldsOf(product->components().iap()).LocalizedPrice;
  return Common::Loc::alize(game::General, "buy_button_text");
}

void OfferStorePurchase::FillRows(const std::vector<Engine::Ref<ShopBundleSingleItem>>& rows,
                                  const std::vector<game::Grant>& grants, bool includeX, bool preferHeroIcon) {
  std::vector<ShopBundleSingleItem*> items;
  for (const auto& row : rows) {
    // Empty references are dropped, so the rows that remain close up and keep their order.
    if (row) items.push_back(row.Get());
  }
  ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(items, grants, includeX, true, preferHeroIcon, nullptr);
}

Engine::Task<bool> OfferStorePurchase::Run(std::int32_t productEtid, Options options) {
  // With checkStore off the short circuit skips this wait, and CheckProduct then tests only that
  // the product exists.
  if (options.checkStore && !co_await ShopDialog::CheckIAPNotLoaded(nullptr)) co_return false;
  if (!co_await CheckProduct(Template(productEtid), options.checkStore)) co_return false;
  // A run set up without a store (no receipt key, no simulated store) has nothing to buy from.
  if (ServiceLocator::IapManager() == nullptr) {
    Log().Error("There is no store to buy " + std::to_string(productEtid) + " from");
    co_await ShopDialog::AlertNoStore();
    co_return false;
  }
  // The catcher goes on before the overlay's first wait, so taps are caught during the fade-in
  // too. Each way out below must turn it off again.
  SetCatcher(options.clickCatch, true);
  BusyOverlayHold overlay;
  co_await overlay.Display(options.overlayTitle, 0, 0, ShopDialog::LoadingScreenAsset);
  // A restart during the fade-in freed the store and the content the product came from: both are looked up
  // again, and without either there is nothing to sell.
  const game::EntityTemplate* product = Template(productEtid);
  IIAPManager* store = ServiceLocator::IapManager();
  if (product == nullptr || store == nullptr) {
    Log().Error("The store or the product " + std::to_string(productEtid) + " went before the sale");
    overlay.HideImmediate();
    SetCatcher(options.clickCatch, false);
    co_return false;
  }
  PurchaseResult purchase;
  try {
    // Zero means no offer. Any other id goes through PurchaseOffer, so the sale is tied to that
    // offer.
    purchase = options.offerEtid != 0 ? co_await store->PurchaseOffer(*product, options.location, options.offerEtid)
                                      : co_await store->PurchaseConsumable(*product, options.location, nullptr);
  } catch (...) {
    // The overlay must not outlive a faulted store call; the caller hears the fault.
    overlay.HideImmediate();
    SetCatcher(options.clickCatch, false);
    throw;
  }
  co_await overlay.Hide();
  SetCatcher(options.clickCatch, false);
  // A restart while the sale was out freed the content the product came from
  // (the store has granted the goods): the product is looked up again.
  product = Template(productEtid);
  // With the content gone there is nothing to celebrate, so the callback and alerts are skipped
  // and the caller gets the store's own verdict.
  if (product == nullptr) co_return purchase.Successful;
  if (!purchase.Successful) {
    const std::string reason = purchase.ErrorReason.value_or("");
    Log().Error(options.logFailureReason ? "Failed to purchase - " + reason : "Failed to purchase");
    // Only a cancelled purchase gets an alert, and only if the dialog chose one; other failures
    // are just logged. SystemLayer passes true as the last argument, NormalLayer false.
    if (reason == "UserCancelled" && options.cancelledAlert != CancelledAlert::None) {
      co_await AlertDialog::Display(Common::Loc::alize(game::General, "PurchaseCancelled_Header"),
                                    Common::Loc::alize(game::General, "PurchaseCancelled_Body"), "",
                                    options.cancelledAlert == CancelledAlert::SystemLayer);
    }
    co_return false;
  }
  // The callback runs before the celebration is awaited, so the dialog can react while the product
  // is known to be valid.
  if (options.onSucceeded) options.onSucceeded(*product);
  co_await ShopDialog::AwaitCelebrateIAPPurchase(*product, options.celebrateOnSystemLayer);
  co_return true;
}

}  // namespace Vevidu::Game
