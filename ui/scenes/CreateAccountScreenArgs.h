#pragma once

#include <string>

namespace Vevidu::Game {

// The account screen's panels, one per mode; the numbers are the modes' own.
enum class CreateAccountContainer {
  Account = 0,
  SignUp = 1,
  CreateProfile = 2,
  CreateEmail = 3,
  Login = 4,
  ForgotPassword = 5,
  ChangePassword = 6,
};

// What an opener passes to the screen "CreateAccount".
struct CreateAccountScreenArgs {
  CreateAccountContainer container = CreateAccountContainer::Account;
  // Whether the back button may leave the screen once its back stack is empty.
  bool canExit = false;
  // The reset link's, for the change-password panel only.
  std::string token;
  std::string hash;
};

}  // namespace Vevidu::Game
