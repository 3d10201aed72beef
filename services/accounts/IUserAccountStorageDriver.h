#pragma once

#include <optional>

#include "engine/core/Task.h"
#include "services/accounts/LocalUserAccountState.h"

namespace Vevidu::Services::Accounts {

// Where the device keeps its identity between runs.
class IUserAccountStorageDriver {
 public:
  IUserAccountStorageDriver() = default;
  IUserAccountStorageDriver(const IUserAccountStorageDriver&) = delete;
  IUserAccountStorageDriver& operator=(const IUserAccountStorageDriver&) = delete;
  virtual ~IUserAccountStorageDriver() = default;

  virtual bool Init() = 0;
  // Forgets the stored state; the caller restarts the game afterwards.
  virtual bool DeleteLocalState() = 0;
  // None when no usable state is stored.
  virtual Engine::Task<std::optional<LocalUserAccountState>> LoadUserAccount() = 0;
  // Faults when the state cannot be stored (a full disk among others).
  virtual Engine::Task<bool> SaveUserAccount(const LocalUserAccountState& state) = 0;
};

}  // namespace Vevidu::Services::Accounts
