/*
 * Builds the Facebook and Apple sign-in objects from the environment's settings and registers
 * plain pointers to them with the SocialNetworkManager. The returned SignInStandIns owns both, so
 * the caller must hold it for as long as the registration is used. With no signing key nothing is
 * made or registered, and the caller gets null.
 */
#include "app/core/SignInStandIns.h"

#include <stdexcept>
#include <utility>

#include "app/core/GameConstants.h"
#include "app/environment/Environment.h"
#include "engine/core/Logger.h"
#include "platform/signin/StandInAppleSignIn.h"
#include "platform/signin/StandInFacebookSdk.h"
#include "services/social/SocialNetworkManager.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.SignInStandIns"); }

// Without the file every login is cancelled, as when the player closes the dialog.
Platform::SignIn::LocalSignInUsers Users(const std::string& file) {
  if (file.empty()) return {};
  try {
    return Platform::SignIn::LocalSignInUsers::Load(file);
  } catch (const std::runtime_error& error) {
    // An unreadable file costs the logins, not the start-up: the result is the same empty list as
    // with no file named.
    Log().Error(std::string("The local sign-in users cannot be read: ") + error.what());
    return {};
  }
}

}  // namespace

std::unique_ptr<SignInStandIns> SignInStandIns::Install(const Shell::Environment& environment) {
  const auto& settings = environment.GetSettings();
  if (settings.SignInSigningKey.empty()) {
    Log().Info("No sign-in signing key in the settings; social sign-in is off");
    return nullptr;
  }
  const auto users = Users(settings.SignInUsersFile);
  Platform::SignIn::StandInFacebookSettings facebook;
  facebook.signingKey = settings.SignInSigningKey;
  // Copied, not moved, because the Apple settings need the same list below.
  facebook.users = users;
  facebook.loginUserId = settings.FacebookLoginUser;
  Platform::SignIn::StandInAppleSettings apple;
  apple.signingKey = settings.SignInSigningKey;
  apple.users = users;
  // Plain new, since the constructor is private and std::make_unique cannot reach it.
  std::unique_ptr<SignInStandIns> made(
      new SignInStandIns(std::make_unique<Platform::SignIn::StandInFacebookSdk>(std::move(facebook)),
                         std::make_unique<Platform::SignIn::StandInAppleSignIn>(std::move(apple))));
  Services::Social::SocialNetworkManager::SetSdks(
      {.Facebook = made->facebook_.get(),
       .Apple = made->apple_.get(),
       .FacebookSettings = {.FacebookAppId = GameConstants::FacebookAppID(),
                            .FacebookClientToken = GameConstants::FacebookClientToken(),
                            .NonceWord = GameConstants::FacebookNonceWord(),
                            .AppId = environment.AppId()}});
  return made;
}

SignInStandIns::SignInStandIns(std::unique_ptr<Platform::SignIn::StandInFacebookSdk> facebook,
                               std::unique_ptr<Platform::SignIn::StandInAppleSignIn> apple)
    : facebook_(std::move(facebook)), apple_(std::move(apple)) {}

SignInStandIns::~SignInStandIns() {
  // The registration is cleared only while it is still this object's. If a later Install has
  // replaced it, clearing here would unregister the newer pair. The check runs before the members
  // are destroyed, so the pointers are withdrawn first.
  if (Services::Social::SocialNetworkManager::Sdks().Facebook == facebook_.get())
    Services::Social::SocialNetworkManager::SetSdks({});
}

}  // namespace Vevidu::Game
