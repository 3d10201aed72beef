/*
 * Connects the resource counters to the shop's dialogs: each display method starts one dialog
 * without awaiting it, and InstallShopScreens makes them reachable.
 */
#include "features/shop/ShopResourceDialogs.h"

#include "common/TaskExtensions.h"
#include "features/shop/ShopDialog.h"
#include "features/shop/ShopTemplates.h"
#include "features/shop/SkipItsShopDialog.h"
#include "features/shop/TicketPurchaseDialog.h"

namespace Vevidu::Game {

void ShopResourceDialogs::DisplayTicketPurchase() {
  Common::TaskExtensions::WrapErrors(TicketPurchaseDialog::Display());
}

void ShopResourceDialogs::DisplaySkipItsShop() { Common::TaskExtensions::WrapErrors(SkipItsShopDialog::Display()); }

void ShopResourceDialogs::DisplayPremiumShop(const std::string& statsSource) {
  Common::TaskExtensions::WrapErrors(ShopDialog::Display(ShoppingContext::PremiumCurrency, statsSource));
}

void ShopResourceDialogs::InstallShopScreens() {
  // Install receives a pointer, so the instance is static and outlives the call. The templates are
  // registered before the dialogs can be reached through it.
  static ShopResourceDialogs dialogs;
  RegisterShopTemplates();
  IResourceDialogs::Install(&dialogs);
}

}  // namespace Vevidu::Game
