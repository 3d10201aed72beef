#pragma once

#include "engine/core/Task.h"

namespace Vevidu::Common {
class ITimeProvider;
}

namespace Vevidu::Services::Social {

class SocialManager;
struct InitSocialResult;

// The player's team ("TeamConfiguration", "TeamEmblemOptions" and "MyTeam"
// of the initial reply). Until teams arrive it reads nothing and stays
// disabled, online as offline; it keeps the social manager either way.
class TeamManager {
 public:
  // Whether teams are enabled: never yet.
  Engine::Task<bool> Init(SocialManager& socialManager, const InitSocialResult& result,
                          const Common::ITimeProvider* timeProvider);
  void InitDisabled(SocialManager& socialManager);

  bool IsEnabled() const { return isEnabled_; }
  SocialManager* Social() const { return socialManager_; }

 private:
  SocialManager* socialManager_ = nullptr;
  bool isEnabled_ = false;
};

}  // namespace Vevidu::Services::Social
