#include "services/social/AppleBindings.h"

#include <utility>

#include "engine/core/Logger.h"
#include "platform/signin/StandInAppleSignIn.h"
#include "services/accounts/UserAccountManager.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.AppleBindings"); }

constexpr std::int32_t AppleUnspecified = 1000;
constexpr std::int32_t AppleCanceled = 1001;
constexpr std::int32_t AppleNotHandled = 1003;
constexpr std::int32_t AppleFailed = 1004;

}  // namespace

Engine::Task<bool> AppleBindings::Init(Accounts::UserAccountManager* accountManager, SocialManager* socialManager,
                                       bool isSimulatorBuild) {
  if (sdk_.IsCurrentPlatformSupported()) {
    appleAuthManager_ = &sdk_;
    Log().Info("Apple login - current platform is supported");
  } else {
    Log().Info("Apple login - current platform is not supported");
  }
  accountManager_ = accountManager;
  socialManager_ = socialManager;
  isSimulatorBuild_ = isSimulatorBuild;
  co_return true;
}

Engine::Task<AppleConnectResult> AppleBindings::LogInWithAppleId() {
  connectPromise_ = std::make_shared<Engine::Promise<AppleConnectResult>>();
  auto task = connectPromise_->GetTask();
  const auto complete = [this](AppleConnectResult result) {
    if (!connectPromise_) return;
    const auto promise = std::exchange(connectPromise_, nullptr);
    promise->SetResult(std::move(result));
  };
  appleAuthManager_->LoginWithAppleId(
      [complete](const Platform::SignIn::AppleCredential& credential) {
        AppleConnectResult result;
        if (!credential.IsAppleIdCredential) {
          result.AppleErrorCode = AppleFailed;
        } else {
          result.Successful = true;
          result.Token.assign(credential.AuthorizationCode.begin(), credential.AuthorizationCode.end());
          if (credential.FullName) {
            result.FullName = credential.FullName->GivenName + " " + credential.FullName->FamilyName;
          }
        }
        complete(std::move(result));
      },
      [complete](const Platform::SignIn::AppleError& error) {
        AppleConnectResult result;
        result.AppleErrorCode = error.AuthorizationErrorCode;
        result.DidCancel = error.AuthorizationErrorCode == AppleCanceled;
        complete(std::move(result));
      });
  return task;
}

Engine::Task<AppleConnectResult> AppleBindings::Login() {
  AppleConnectResult result;
  if (accountManager_ == nullptr) {
    Log().Error("Login requested, but no account manager was provided");
    result.AppleErrorCode = AppleUnspecified;
    co_return result;
  }
  if (appleAuthManager_ == nullptr) {
    // Callers offer Apple sign-in only where it is supported; elsewhere nothing is asked or sent.
    Log().Error("Apple login requested on a platform without it");
    result.AppleErrorCode = AppleNotHandled;
    co_return result;
  }
  result = co_await LogInWithAppleId();
  if (!result.Successful) co_return result;
  const Accounts::AppleConnectResult connected = co_await accountManager_->ConnectWithApple(result.Token);
  if (connected.Successful) {
    result.IsNewAccount = connected.IsNewAccount;
    result.DidSwitchAccounts = connected.DidSwitchAccounts;
    result.NewUserAccount = connected.UpdatedUserAccount;
  } else {
    result.Successful = false;
    result.ErrorCode = connected.ErrorCode;
  }
  co_return result;
}

}  // namespace Vevidu::Services::Social
