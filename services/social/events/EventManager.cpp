#include "services/social/events/EventManager.h"

namespace Vevidu::Services::Social {

Engine::Task<bool> EventManager::Init(SocialManager& /*socialManager*/, const InitSocialResult& /*result*/,
                                      const Common::ITimeProvider* /*timeProvider*/) {
  InitDisabled();
  return Engine::Task<bool>::FromResult(false);
}

void EventManager::InitDisabled() {
  isEnabled_ = false;
  isInitialized_ = true;
}

}  // namespace Vevidu::Services::Social
