#pragma once

#include <string>

#include "ui/widgets/IResourceDialogs.h"

namespace Vevidu::Game {

// What a tap on a resource counter opens of the shop: the shop on its
// premium-currency page, the ticket purchase dialog and the skip-its shop.
// The collection and lobby counters belong to screens not built yet and open nothing.
class ShopResourceDialogs : public IResourceDialogs {
 public:
  void DisplayTicketPurchase() override;
  void DisplayCollectionLevel(const std::string& /*source*/, int /*collectionIncrease*/) override {}
  void DisplaySkipItsShop() override;
  void DisplayPremiumShop(const std::string& statsSource) override;
  void OnLobbyGemHudClicked() override {}

  // Registers the shop's templates and installs one process-wide instance.
  static void InstallShopScreens();
};

}  // namespace Vevidu::Game
