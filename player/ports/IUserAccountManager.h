#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vevidu::Game {

// The account manager of the identity client, as far as the player model
// reads it: the session tokens of the active accounts. The identity client
// implements it. The tokens are secrets: they travel in batch headers and are
// never written to a log.
class IUserAccountManager {
 public:
  virtual ~IUserAccountManager() = default;
  // None while there is no active user account.
  virtual std::optional<std::string> UserSessionToken() const = 0;
  // None while there is no active game account.
  virtual std::optional<std::string> GameSessionToken() const = 0;
  // The credential types of the active user account (the identity client's
  // numbers: 2 e-mail, 5 Facebook, ...); empty without one.
  virtual std::vector<std::int32_t> ActiveCredentialTypes() const { return {}; }
};

}  // namespace Vevidu::Game
