#include "services/social/leagues/LeagueManager.h"

#include "services/social/InitSocialCommand.h"

namespace Vevidu::Services::Social {

void LeagueManager::Init(SocialManager& socialManager, const InitSocialResult& result,
                         const Common::ITimeProvider* /*timeProvider*/) {
  InitDisabled(socialManager, result);
}

void LeagueManager::InitDisabled(SocialManager& socialManager, const InitSocialResult& result) {
  socialManager_ = &socialManager;
  currentPlayer_ = result.Me;
  isEnabled_ = false;
}

}  // namespace Vevidu::Services::Social
