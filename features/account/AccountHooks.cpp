#include "features/account/AccountHooks.h"

namespace Vevidu::Game {

AccountHooks& AccountHooks::Installed() {
  static AccountHooks hooks;
  return hooks;
}

const std::vector<std::string>& AccountHooks::FacebookTokenPermissions() {
  static const std::vector<std::string> permissions = {"public_profile", "user_friends", "email"};
  return permissions;
}

}  // namespace Vevidu::Game
