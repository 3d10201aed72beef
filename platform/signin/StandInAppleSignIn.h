#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LifetimeGuard.h"
#include "platform/signin/LocalSignInUsers.h"
#include "platform/signin/SignInTokenSigner.h"

namespace Platform::SignIn {

struct AppleFullName {
  std::string GivenName;
  std::string FamilyName;
};

// What a successful Sign in with Apple hands out. A credential of another
// kind (a saved password) has no Apple ID.
struct AppleCredential {
  bool IsAppleIdCredential = true;
  std::vector<std::uint8_t> AuthorizationCode;
  std::optional<AppleFullName> FullName;
};

struct AppleError {
  // 1000 unspecified, 1001 canceled, 1002 invalid response, 1003 not handled, 1004 failed.
  int AuthorizationErrorCode = 1000;
};

struct StandInAppleSettings {
  // Signs the authorization codes; from the local settings, never from source.
  std::string signingKey;
  LocalSignInUsers users;
  // Off, as on an Android device, unless a test switches it on.
  bool supported = false;
  // The local Apple ID a login answers with; empty: the player cancels.
  std::string loginUserId;
  std::int64_t codeLifetimeSeconds = 300;
};

// Sign in with Apple, standing in on a desktop: unsupported unless switched
// on; then a login answers later on the main thread with an authorization
// code of the local Apple ID and its shared name, or a cancellation.
class StandInAppleSignIn {
 public:
  // Faults (std::invalid_argument) on an empty signing key.
  explicit StandInAppleSignIn(StandInAppleSettings settings);
  ~StandInAppleSignIn();
  StandInAppleSignIn(const StandInAppleSignIn&) = delete;
  StandInAppleSignIn& operator=(const StandInAppleSignIn&) = delete;

  bool IsCurrentPlatformSupported() const { return settings_.supported; }
  // Options full name and e-mail; no nonce, no state.
  void LoginWithAppleId(std::function<void(const AppleCredential&)> onSuccess,
                        std::function<void(const AppleError&)> onError);

  int LoginCount() const { return logins_; }

 private:
  StandInAppleSettings settings_;
  SignInTokenSigner signer_;
  Engine::LifetimeGuard lifetime_;
  int logins_ = 0;
};

}  // namespace Platform::SignIn
