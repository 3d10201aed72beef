#pragma once

#include <string>

namespace Vevidu::Game {

// Which panel account creation opens on.
enum class CreateAccountContainer { Account, CreateProfile, ChangePassword };

// What the home scene passes to the screen "CreateAccount".
struct CreateAccountScreenArgs {
  CreateAccountContainer container = CreateAccountContainer::Account;
  bool canExit = true;
  // The reset link's, for the change-password panel only.
  std::string token;
  std::string hash;
};

}  // namespace Vevidu::Game
