#include "features/shop/SkipItsShopDialog.h"

#include <memory>

#include "common/TaskExtensions.h"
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
  for (int index = 0; index < PackCount; ++index) SetupIapItem(index, KnownETs::IapSkipIts01 + index);
}

void SkipItsShopDialog::SetupIapItem(int index, std::int32_t iapEtid) {
  const game::EntityTemplate* product = OfferStorePurchase::Template(iapEtid);
  if (product == nullptr) return;
  const game::IAPComponent& iap = product->components().iap();
  const auto position = static_cast<std::size_t>(index);
  if (position < items.size() && items[position] && iap.grants_size() > 0)
    items[position]->Load(iap.grants(0), false, true, false, "");
  IIAPManager* store = ServiceLocator::IapManager();
  if (position < itemPriceLabels.size() && itemPriceLabels[position] && store != nullptr)
    itemPriceLabels[position]->SetText(store->StoreFieldsOf(iap).LocalizedPrice);
}

void SkipItsShopDialog::OnPurchaseClicked(int index) {
  if (index < 0 || index >= PackCount) return;
  Common::TaskExtensions::WrapErrors(BeginPurchase(KnownETs::IapSkipIts01 + index));
}

Engine::Task<void> SkipItsShopDialog::BeginPurchase(std::int32_t iapEtid) {
  // A named record: gcc 12 frees a braced temporary argument of a coroutine twice.
  OfferStorePurchase::Options options = {.location = Location,
                                         .overlayTitle = Common::Loc::alize(game::Shop, "processing_order"),
                                         .cancelledAlert = OfferStorePurchase::CancelledAlert::SystemLayer,
                                         .celebrateOnSystemLayer = true,
                                         .checkStore = false};
  if (!co_await OfferStorePurchase::Run(OfferStorePurchase::Template(iapEtid), std::move(options))) co_return;
  didPurchase_ = true;
  Close();
}

void SkipItsShopDialog::Close() {
  BaseDialog::Close();
  if (auto parameters = std::dynamic_pointer_cast<SkipItsShopDialogParams>(BaseParameters()))
    parameters->promise.TrySetResult(didPurchase_);
}

}  // namespace Vevidu::Game
