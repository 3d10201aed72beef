/*
 * Marks chat as initialized but disabled: Init ignores its arguments, goes through InitDisabled
 * and returns an already finished task that holds false.
 */
#include "services/social/teams/ChatManager.h"

namespace Vevidu::Services::Social {

Engine::Task<bool> ChatManager::Init(SocialManager& /*socialManager*/, std::string /*gameSessionToken*/,
                                     const InitSocialResult& /*result*/,
                                     const Common::ITimeProvider* /*timeProvider*/) {
  InitDisabled();
  return Engine::Task<bool>::FromResult(false);
}

void ChatManager::InitDisabled() {
  isEnabled_ = false;
  isInitialized_ = true;
}

}  // namespace Vevidu::Services::Social
