/*
 * Answers a request to display the shop with a coming-soon dialog, whatever context and source it
 * is given.
 */
#include "match/screen/PlaceholderShop.h"

#include "ui/dialogs/AlertDialog.h"

namespace Vevidu::Game {

PlaceholderShop& PlaceholderShop::Instance() {
  static PlaceholderShop shop;
  return shop;
}

Engine::Task<void> PlaceholderShop::Display(ShoppingContext /*context*/, std::string /*source*/) {
  co_await AlertDialog::ComingSoon(FeatureName);
}

}  // namespace Vevidu::Game
