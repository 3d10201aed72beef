/*
 * Fills the skip-its shop and runs one sale at a time. Show loads the goods and the price of each
 * position; a click starts a sale, whose outcome comes back through EndPurchase and, if a pack was
 * bought, goes on to Close. The purchasing_ flag blocks further clicks and closing until
 * EndPurchase clears it, and didPurchase_ carries the result into the promise made in Display.
 */
#include "features/shop/SkipItsShopDialog.h"

#include <memory>

#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "features/shop/OfferStorePurchase.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "game/templates/content_localization.pb.h"
#include "player/ports/IIAPManager.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

Engine::Task<bool> SkipItsShopDialog::Display() {
  auto parameters = std::make_shared<SkipItsShopDialogParams>(Engine::Promise<bool>());
  Engine::Task<bool> answer = parameters->promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

void SkipItsShopDialog::Show() {
  BaseDialog::Show();
  // The ids of the packs must be consecutive: position 2 shows IapSkipIts01 + 2. OnPurchaseClicked
  // computes the id in the same way, so a position sells what it shows.
  for (int index = 0; index < PackCount; ++index) SetupIapItem(index, KnownETs::IapSkipIts01 + index);
}

void SkipItsShopDialog::SetupIapItem(int index, std::int32_t iapEtid) {
  const game::EntityTemplate* product = OfferStorePurchase::Template(iapEtid);
  if (product == nullptr) return;
  const game::IAPComponent& iap = product->components().iap();
  const auto position = static_cast<std::size_t>(index);
  // The list may be shorter than the pack count or hold an empty ref, so both are checked; only
  // the first grant of a pack is displayed.
  if (position < items.size() && items[position] && iap.grants_size() > 0)
    items[position]->Load(iap.grants(0), false, true, false, "");
  IIAPManager* store = ServiceLocator::IapManager();
  if (position < itemPriceLabels.size() && itemPriceLabels[position] && store != nullptr)
    itemPriceLabels[position]->SetText(store->StoreFieldsOf(iap).LocalizedPrice);
}

void SkipItsShopDialog::OnPurchaseClicked(int index) {
  if (index < 0 || index >= PackCount || purchasing_) return;
  auto parameters = std::dynamic_pointer_cast<SkipItsShopDialogParams>(BaseParameters());
  // This has to come before purchasing_ is set: returning with the flag on would leave a dialog
  // that refuses to close.
  if (!parameters) return;
  purchasing_ = true;
  OfferStorePurchase::Options options = {.location = Location,
                                         .overlayTitle = Common::Loc::alize(game::Shop, "processing_order"),
                                         .cancelledAlert = OfferStorePurchase::CancelledAlert::SystemLayer,
                                         .celebrateOnSystemLayer = true,
                                         .checkStore = false};
  // The sale can outlast the dialog, so the callback holds a Ref and looks the dialog up again
  // instead of capturing this.
  const Engine::Ref<SkipItsShopDialog> self(*this);
  OfferStorePurchase::Settle(OfferStorePurchase::Run(KnownETs::IapSkipIts01 + index, std::move(options)),
                             parameters->promise, [self](bool bought) {
                               SkipItsShopDialog* dialog = self.Get();
                               // False tells Settle that no live dialog took the result.
                               if (dialog == nullptr || dialog->GetNode().IsPendingDestroy()) return false;
                               dialog->EndPurchase(bought);
                               return true;
                             });
}

void SkipItsShopDialog::EndPurchase(bool bought) {
  // Cleared before Close, which returns at once while the flag is set. After a failed sale the
  // shop stays open for another try.
  purchasing_ = false;
  if (!bought) return;
  didPurchase_ = true;
  Close();
}

void SkipItsShopDialog::Close() {
  // Closed under a running sale (the back key), the caller would hear that nothing was bought.
  if (purchasing_) return;
  BaseDialog::Close();
  if (auto parameters = std::dynamic_pointer_cast<SkipItsShopDialogParams>(BaseParameters()))
    parameters->promise.TrySetResult(didPurchase_);
}

}  // namespace Vevidu::Game
