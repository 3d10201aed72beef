#pragma once

#include <string>

#include "platform/store/PurchasingTypes.h"

namespace Platform::Store {

class IExtensionProvider;
class IStoreController;

// The game's side of the store: the store calls it on the main thread. The
// one-argument failure forms carry no message.
class IStoreListener {
 public:
  virtual ~IStoreListener() = default;

  virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
  virtual ProcessingResult ProcessPurchase(const PurchaseEvent& event) = 0;
  virtual void OnPurchaseFailed(const Product& product, const PurchaseFailureDescription& description) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

}  // namespace Platform::Store
