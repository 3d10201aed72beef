#include "services/social/teams/TeamManager.h"

namespace Vevidu::Services::Social {

Engine::Task<bool> TeamManager::Init(SocialManager& socialManager, const InitSocialResult& /*result*/,
                                     const Common::ITimeProvider* /*timeProvider*/) {
  InitDisabled(socialManager);
  return Engine::Task<bool>::FromResult(false);
}

void TeamManager::InitDisabled(SocialManager& socialManager) {
  socialManager_ = &socialManager;
  isEnabled_ = false;
}

}  // namespace Vevidu::Services::Social
