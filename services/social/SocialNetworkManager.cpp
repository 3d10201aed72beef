/*
 * Starts the sign-in bindings one after another over SDKs held in a registry shared by the whole
 * process, and answers whether a network is connected. The SDKs must be registered before `Init`,
 * which fails without Facebook's.
 */
#include "services/social/SocialNetworkManager.h"

#include <utility>

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.SocialNetworkManager"); }

SignInSdks& Registered() {
  static SignInSdks sdks;
  return sdks;
}

}  // namespace

void SocialNetworkManager::SetSdks(SignInSdks sdks) { Registered() = std::move(sdks); }

const SignInSdks& SocialNetworkManager::Sdks() { return Registered(); }

Engine::Task<bool> SocialNetworkManager::Init(SocialManager& socialManager,
                                              Accounts::UserAccountManager* accountManager, bool isSimulatorBuild) {
  socialManager_ = &socialManager;
  isSimulatorBuild_ = isSimulatorBuild;
  // A reference into the registry, read again after the waits, so the SDKs must not be replaced
  // while `Init` runs.
  const SignInSdks& sdks = Sdks();
  if (sdks.Facebook == nullptr) {
    Log().Error("No Facebook SDK on this platform");
    co_return false;
  }
  facebook_ = std::make_unique<FacebookBindings>(*sdks.Facebook, sdks.FacebookSettings);
  const bool facebookReady = co_await facebook_->Init(accountManager, &socialManager, isSimulatorBuild);
  // Without an Apple SDK the answer is false, yet the Facebook binding made above stays usable.
  if (!facebookReady || sdks.Apple == nullptr) co_return false;
  appleBindings_ = std::make_unique<AppleBindings>(*sdks.Apple);
  const bool appleReady = co_await appleBindings_->Init(accountManager, &socialManager, isSimulatorBuild);
  if (!appleReady) co_return false;
  google_ = std::make_unique<GoogleBindings>();
  co_return co_await google_->Init(accountManager, &socialManager, isSimulatorBuild);
}

bool SocialNetworkManager::IsConnected(SocialNetwork network) const {
  // Also false before `Init` has made the binding.
  if (network != SocialNetwork::Facebook || !facebook_) return false;
  return facebook_->IsConnected() || facebook_->IsLoggedIn();
}

}  // namespace Vevidu::Services::Social
