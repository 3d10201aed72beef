#include "services/accounts/LocalUserAccountState.h"

#include <charconv>
#include <stdexcept>

#include "common/DictionaryExtensions.h"
#include "services/accounts/ServiceCommand.h"

namespace Vevidu::Services::Accounts {

namespace {

std::int64_t DecimalAppId(std::string_view name) {
  std::int64_t value = 0;
  const auto* end = name.data() + name.size();
  const auto [at, error] = std::from_chars(name.data(), end, value);
  if (name.empty() || error != std::errc() || at != end) {
    throw std::runtime_error("An active game account is keyed by something other than an app id");
  }
  return value;
}

}  // namespace

LocalUserAccountState LocalUserAccountState::Parse(const Common::JsonValue& map) {
  LocalUserAccountState state;
  const auto known = map.find("KnownUserAccounts");
  if (known == map.end() || !known->is_array()) throw std::runtime_error("KnownUserAccounts is not a list");
  for (const auto& element : *known) {
    if (!element.is_object()) throw std::runtime_error("A known user account is not an object");
    state.PutKnownAccount(UserAccount::Parse(element));
  }
  state.ActiveUserAccount = Common::DictionaryExtensions::SafeGetLong(map, "ActiveUserAccount", -1);
  const auto active = map.find("ActiveGameAccounts");
  if (active == map.end() || !active->is_object()) throw std::runtime_error("ActiveGameAccounts is not an object");
  for (const auto& [name, value] : active->items()) {
    if (!value.is_number_integer()) throw std::runtime_error("An active game account is not an integer id");
    state.SetActiveGameAccount(DecimalAppId(name), value.get<std::int64_t>());
  }
  return state;
}

std::string LocalUserAccountState::Serialize() const {
  Common::JsonValue map = Common::JsonValue::object();
  auto known = Common::JsonValue::array();
  for (const auto& account : KnownUserAccounts) known.push_back(account.Serialize());
  map["KnownUserAccounts"] = std::move(known);
  map["ActiveUserAccount"] = ActiveUserAccount;
  auto active = Common::JsonValue::object();
  for (const auto& [appId, gameAccountId] : ActiveGameAccounts) active[std::to_string(appId)] = gameAccountId;
  map["ActiveGameAccounts"] = std::move(active);
  return ServiceCommand::Write(map);
}

const UserAccount* LocalUserAccountState::FindKnownAccount(std::int64_t userAccountId) const {
  for (const auto& account : KnownUserAccounts)
    if (account.UserAccountId == userAccountId) return &account;
  return nullptr;
}

void LocalUserAccountState::PutKnownAccount(UserAccount account) {
  for (auto& known : KnownUserAccounts) {
    if (known.UserAccountId == account.UserAccountId) {
      known = std::move(account);
      return;
    }
  }
  KnownUserAccounts.push_back(std::move(account));
}

const std::int64_t* LocalUserAccountState::ActiveGameAccountFor(std::int64_t appId) const {
  for (const auto& [app, gameAccountId] : ActiveGameAccounts)
    if (app == appId) return &gameAccountId;
  return nullptr;
}

void LocalUserAccountState::SetActiveGameAccount(std::int64_t appId, std::int64_t gameAccountId) {
  for (auto& [app, id] : ActiveGameAccounts) {
    if (app == appId) {
      id = gameAccountId;
      return;
    }
  }
  ActiveGameAccounts.emplace_back(appId, gameAccountId);
}

}  // namespace Vevidu::Services::Accounts
