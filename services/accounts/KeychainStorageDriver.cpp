#include "services/accounts/KeychainStorageDriver.h"

#include <exception>
#include <string>

#include "engine/core/Logger.h"
#include "platform/keychain/SecureStore.h"
#include "services/accounts/PersistentDataPathStorageDriver.h"

namespace Vevidu::Services::Accounts {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Accounts.KeychainStorageDriver"); }

}  // namespace

bool KeychainStorageDriver::DeleteLocalState() {
  store_.DeleteKey(IdentityKey);
  return true;
}

Engine::Task<std::optional<LocalUserAccountState>> KeychainStorageDriver::LoadUserAccount() {
  using Result = Engine::Task<std::optional<LocalUserAccountState>>;
  const std::string text = store_.GetString(IdentityKey).value_or("");
  if (text.empty()) return Result::FromResult(std::nullopt);
  try {
    return Result::FromResult(PersistentDataPathStorageDriver::ParseIdentityText(text));
  } catch (const std::exception& failure) {
    // The text itself holds session tokens: only the reason is logged.
    Log().Error(std::string("Failed to parse identity file from keychain ") + failure.what());
    return Result::FromException(std::current_exception());
  }
}

Engine::Task<bool> KeychainStorageDriver::SaveUserAccount(const LocalUserAccountState& state) {
  try {
    store_.SetString(IdentityKey, state.Serialize());
  } catch (...) {
    return Engine::Task<bool>::FromException(std::current_exception());
  }
  return Engine::Task<bool>::FromResult(true);
}

}  // namespace Vevidu::Services::Accounts
