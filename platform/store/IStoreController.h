#pragma once

#include <string>
#include <vector>

#include "platform/store/PurchasingTypes.h"

namespace Platform::Store {

// What the game may ask of an initialised store. Answers to a purchase come
// later through the listener, on the main thread, never inside the call.
class IStoreController {
 public:
  virtual ~IStoreController() = default;

  // Every registered product that the storefront sells, in registration order.
  virtual std::vector<Product> AllProducts() = 0;
  // By the game's product id.
  virtual void InitiatePurchase(const std::string& productId) = 0;
  // Confirms a sale the game answered with ProcessingResult::Pending.
  virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

}  // namespace Platform::Store
