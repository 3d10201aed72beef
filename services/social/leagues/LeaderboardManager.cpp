/*
 * Keeps just a pointer to the social manager, which must therefore outlive any use made of it
 * through `Social()`.
 */
#include "services/social/leagues/LeaderboardManager.h"

namespace Vevidu::Services::Social {

void LeaderboardManager::Init(SocialManager& socialManager, std::int64_t playerId) {
  InitDisabled(socialManager);
  playerId_ = playerId;
}

void LeaderboardManager::InitDisabled(SocialManager& socialManager) {
  socialManager_ = &socialManager;
  isEnabled_ = false;
}

}  // namespace Vevidu::Services::Social
