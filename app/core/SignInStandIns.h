#pragma once

#include <memory>

namespace Platform::SignIn {
class StandInAppleSignIn;
class StandInFacebookSdk;
}  // namespace Platform::SignIn

namespace Vevidu::Game {

namespace Shell {
class Environment;
}

// The sign-in SDKs of this desktop build: the Facebook SDK and Sign in with
// Apple stand-ins, made from the environment's settings and registered for
// the social client's bindings as a device build registers its SDKs. Sign in
// with Apple reports the platform unsupported, as on an Android device. While
// it lives its stand-ins stay registered; it unregisters them when it goes.
class SignInStandIns {
 public:
  // None when the settings hold no signing key: then no binding is made.
  static std::unique_ptr<SignInStandIns> Install(const Shell::Environment& environment);
  ~SignInStandIns();
  SignInStandIns(const SignInStandIns&) = delete;
  SignInStandIns& operator=(const SignInStandIns&) = delete;

  Platform::SignIn::StandInFacebookSdk& Facebook() const { return *facebook_; }
  Platform::SignIn::StandInAppleSignIn& Apple() const { return *apple_; }

 private:
  SignInStandIns(std::unique_ptr<Platform::SignIn::StandInFacebookSdk> facebook,
                 std::unique_ptr<Platform::SignIn::StandInAppleSignIn> apple);

  std::unique_ptr<Platform::SignIn::StandInFacebookSdk> facebook_;
  std::unique_ptr<Platform::SignIn::StandInAppleSignIn> apple_;
};

}  // namespace Vevidu::Game
