#include "services/accounts/GameAccount.h"

#include "common/DictionaryExtensions.h"

namespace Vevidu::Services::Accounts {

GameAccount GameAccount::Parse(const Common::JsonValue& map) {
  using Common::DictionaryExtensions;
  GameAccount account;
  account.GameAccountId = DictionaryExtensions::SafeGetLong(map, "GameAccountId");
  account.SessionToken = DictionaryExtensions::SafeGetString(map, "sessionToken");
  account.AppId = DictionaryExtensions::SafeGetLong(map, "AppId");
  return account;
}

Common::JsonValue GameAccount::Serialize() const {
  Common::JsonValue map = Common::JsonValue::object();
  map["GameAccountId"] = GameAccountId;
  map["sessionToken"] = SessionToken;
  map["AppId"] = AppId;
  return map;
}

}  // namespace Vevidu::Services::Accounts
