#pragma once

#include <string>

namespace Vevidu::Game {

// The shop and collection dialogs that a tap on a resource counter opens.
// The shop, lobby and collection subsystems implement it and install it;
// until then nothing is installed and a tap opens nothing.
class IResourceDialogs {
 public:
  virtual ~IResourceDialogs() = default;

  virtual void DisplayTicketPurchase() = 0;
  virtual void DisplayCollectionLevel(const std::string& source, int collectionIncrease) = 0;
  virtual void DisplaySkipItsShop() = 0;
  // The shop on its premium-currency page, counted with `statsSource`.
  virtual void DisplayPremiumShop(const std::string& statsSource) = 0;
  // The lobby's own gem counter tap: its shop tab.
  virtual void OnLobbyGemHudClicked() = 0;

  static IResourceDialogs* Installed();
  // Null uninstalls; the caller keeps ownership.
  static void Install(IResourceDialogs* dialogs);
};

}  // namespace Vevidu::Game
