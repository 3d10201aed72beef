/*
 * Settles live operations at once as disabled yet initialized; `Init` ignores its arguments and
 * awaits nothing, so its result is false.
 */
#include "services/social/events/LiveOpsManager.h"

namespace Vevidu::Services::Social {

Engine::Task<bool> LiveOpsManager::Init(SocialManager& /*socialManager*/, const InitSocialResult& /*result*/,
                                        const Common::ITimeProvider* /*timeProvider*/) {
  InitDisabled();
  return Engine::Task<bool>::FromResult(false);
}

void LiveOpsManager::InitDisabled() {
  isEnabled_ = false;
  isInitialized_ = true;
}

}  // namespace Vevidu::Services::Social
