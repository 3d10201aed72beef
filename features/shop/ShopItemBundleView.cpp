/*
 * Draws a bundle on top of the base item view and runs its purchase. Render lets the base class
 * store the item and look up its product, then picks the grants and title key for the name, rows
 * and ad-free label. OnPremiumPurchased starts StartPurchaseBundle, which waits for the containing
 * dialog and may then close it.
 */
#include "features/shop/ShopItemBundleView.h"

#include "common/TaskExtensions.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "features/shop/ShopDialog.h"
#include "game/templates/content_localization.pb.h"

namespace Vevidu::Game {

void ShopItemBundleView::Render(std::shared_ptr<ShopViewItem> item) {
  // The base call comes first because Item() and IAPEntityTemplate() read what it stores.
  ShopItemViewBase::Render(std::move(item));
  // Item id and contents are the fallback; a found product replaces the grants, and its title
  // replaces the key if it has loc keys.
  std::string nameKey = Item().item_id();
  std::vector<game::Grant> grants(Item().contents().begin(), Item().contents().end());
  if (const game::EntityTemplate* product = IAPEntityTemplate();
      product != nullptr && Item().iap_entity_template_id() != 0) {
    const game::IAPComponent& iap = product->components().iap();
    grants.assign(iap.grants().begin(), iap.grants().end());
    if (iap.has_loc_keys()) nameKey = iap.loc_keys().title();
  }
  if (BundleName) BundleName->SetText(Common::Loc::alize(game::Shop, nameKey));
  std::vector<ShopBundleSingleItem*> rows;
  for (const auto& row : Items) {
    if (row) rows.push_back(row.Get());
  }
  ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(rows, grants, false, true, false, nullptr);
  for (const game::Grant& grant : grants) {
    if (grant.grant_type() != game::ExtendAdFreeGrant) continue;
    // 2880 minutes give 2 days and the plural key, while 0 or 1 day takes the single key. The loop
    // stops at the first ad-free grant.
    const int days = AdFreeDays(grant.grant_amount());
    bundleSubs_ = {{"num", Common::CultureInfo::CurrentCulture().FormatN0(static_cast<std::int64_t>(days))}};
    if (AdFreeDaysLabel)
      AdFreeDaysLabel->SetText(
          Common::Loc::alize(game::General, days > 1 ? "num_day_plural" : "num_day_single", bundleSubs_));
    break;
  }
}

void ShopItemBundleView::OnPremiumPurchased() { Common::TaskExtensions::WrapErrors(StartPurchaseBundle()); }

Engine::Task<bool> ShopItemBundleView::StartPurchaseBundle() {
  ShopDialog* dialog = Dialog();
  if (dialog == nullptr) co_return false;
  Engine::Ref<ShopDialog> shop = dialog;
  const bool bought = co_await dialog->BeginIAPPurchase(viewItem_);
  // The dialog reference is tested again because the shop may have gone during the wait. A bundle
  // without visible requirements leaves the shop open.
  if (bought && Item().requirements().visible_size() > 0 && shop) {
    shop->RebuildLayout();
    shop->Close();
  }
  co_return bought;
}

}  // namespace Vevidu::Game
