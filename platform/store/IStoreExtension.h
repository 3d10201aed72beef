#pragma once

#include <functional>
#include <string>

namespace Platform::Store {

// The platform store's own extension: restoring earlier transactions. Owned
// products come back through the listener's ProcessPurchase before the
// callback reports success.
class IStoreExtension {
 public:
  virtual ~IStoreExtension() = default;

  // `done` receives (success, error text); the text is empty on success.
  virtual void RestoreTransactions(std::function<void(bool, std::string)> done) = 0;
};

}  // namespace Platform::Store
