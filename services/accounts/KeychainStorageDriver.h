#pragma once

#include <optional>
#include <string_view>

#include "engine/core/FlowScope.h"
#include "services/accounts/IUserAccountStorageDriver.h"

namespace Platform::Keychain {
class SecureStore;
}  // namespace Platform::Keychain

namespace Vevidu::Services::Accounts {

// The identity file's text kept in the device's secure store under
// "__identity" instead of a file. The account manager does not select it.
class KeychainStorageDriver : public IUserAccountStorageDriver {
 public:
  static constexpr std::string_view IdentityKey = "__identity";

  // `store` is not owned and outlives the driver.
  explicit KeychainStorageDriver(Platform::Keychain::SecureStore& store) : store_(store) {}

  bool Init() override { return true; }
  bool DeleteLocalState() override;
  // None when nothing is stored; a stored text that is no valid state faults the task.
  Engine::Task<std::optional<LocalUserAccountState>> LoadUserAccount() override;
  Engine::Task<bool> SaveUserAccount(const LocalUserAccountState& state) override;

 private:
  Platform::Keychain::SecureStore& store_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Accounts
