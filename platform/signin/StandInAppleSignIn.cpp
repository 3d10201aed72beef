/*
 * Answers an Apple login from the settings in a job on the main dispatcher, so neither callback
 * runs inside the call. The job looks up the configured user and then either reports an error code
 * or mints a signed code and passes it on as bytes.
 */
#include "platform/signin/StandInAppleSignIn.h"

#include <chrono>
#include <utility>

#include "engine/core/Dispatcher.h"

namespace Platform::SignIn {

// The signer reads the key from settings_, which is declared before it and so already initialised;
// the parameter has been moved from by then.
StandInAppleSignIn::StandInAppleSignIn(StandInAppleSettings settings)
    : settings_(std::move(settings)), signer_(settings_.signingKey) {}

StandInAppleSignIn::~StandInAppleSignIn() = default;

void StandInAppleSignIn::LoginWithAppleId(std::function<void(const AppleCredential&)> onSuccess,
                                          std::function<void(const AppleError&)> onError) {
  ++logins_;
  Engine::Dispatcher::Main().Post([this, alive = lifetime_.Watch(), onSuccess = std::move(onSuccess),
                                   onError = std::move(onError)] {
    // The job can outlive the object, so this comes before any use of a member; neither callback
    // runs in that case.
    if (!alive) return;
    const auto* user = settings_.loginUserId.empty() || !settings_.supported
                           ? nullptr
                           : settings_.users.FindAppleUser(settings_.loginUserId);
    if (user == nullptr) {
      // With support on, an id missing from the seeds ends in 1001 just like an empty one.
      onError(AppleError{settings_.supported ? 1001 : 1003});
      return;
    }
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string code = signer_.Mint("apple", user->Id, now + settings_.codeLifetimeSeconds);
    AppleCredential credential;
    credential.AuthorizationCode.assign(code.begin(), code.end());
    if (!user->GivenName.empty() || !user->FamilyName.empty()) {
      credential.FullName = AppleFullName{user->GivenName, user->FamilyName};
    }
    onSuccess(credential);
  });
}

}  // namespace Platform::SignIn
