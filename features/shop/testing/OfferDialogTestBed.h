#pragma once

#include <cstdint>
#include <string>

#include "common/hub/testing/HubScope.h"
#include "features/shop/testing/ShopDialogTestBed.h"
#include "features/store/piggybank/PiggyBankManager.h"
#include "features/store/progressive/ProgressiveIapManager.h"

namespace Vevidu::Game {

// The offer dialogs' world: the shop's world over the offer test content,
// with the piggy bank and progressive offer managers in the service locator,
// the offers' texts, and the game clock inside the ladder's first window.
class OfferDialogTestBed {
 public:
  // `fixedPlans`: the content holds the sign-up's three fixed plans.
  explicit OfferDialogTestBed(bool raster = false, bool loadStore = true, bool fixedPlans = false);

  PlayerTestBed& Bed() { return shop.store.Bed; }
  // Starts the offer through its command; false when it did not start.
  bool StartOffer(std::int32_t ltoEtid);
  // The live dialog of that type, or null.
  template <class T>
  T* Live() const {
    for (T* dialog : shop.ui.Bindings.UI.Root->template GetComponentsInChildren<T>()) {
      if (!dialog->IsDestroyed() && !dialog->GetNode().IsPendingDestroy()) return dialog;
    }
    return nullptr;
  }
  // Header and body of the live alert, "" without one.
  std::string AlertText() const;
  bool CloseAlert();
  bool CloseCelebration();
  // Game seconds from now; the harness's frames pass too.
  void Advance(double seconds);
  void SetUnixTime(std::int64_t unixSeconds);
  // A widget of that template on the scene canvas, at its own size; null when none is registered.
  Engine::Node* Instantiate(const char* path);
  // Lets the offer manager see remote configuration and become ready.
  void MakeOffersReady();
  // One step up the ladder the way the player takes it: the sale of a paid
  // step, the claim of any other.
  void ClimbLadder();

  HubScope hub;
  ShopDialogTestBed shop;
  PiggyBankManager piggyBank;
  ProgressiveIapManager progressive;
};

}  // namespace Vevidu::Game
