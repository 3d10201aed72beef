#pragma once

#include <cstdint>
#include <string>

#include "common/Json.h"
#include "common/time/DateTime.h"

namespace Vevidu::Services::Accounts {

// A user's account in one game, with its game session token.
struct GameAccount {
  std::int64_t GameAccountId = 0;
  // The owner's id, set when the owner is read or activated.
  std::int64_t UserAccountId = 0;
  // Not carried by the JSON form.
  Common::DateTime CreatedOn;
  std::int32_t Status = 0;
  std::int64_t AppId = 0;
  std::string SessionToken;

  static GameAccount Parse(const Common::JsonValue& map);
  Common::JsonValue Serialize() const;

  bool operator==(const GameAccount&) const = default;
};

}  // namespace Vevidu::Services::Accounts
