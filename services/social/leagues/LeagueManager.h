#pragma once

#include <memory>
#include <string>

#include "player/ports/ILeagueManager.h"

namespace Vevidu::Common {
class ITimeProvider;
}

namespace Vevidu::Services::Social {

class PlayerProfile;
class SocialManager;
struct InitSocialResult;

// The player's league ("League" and "LeagueLeaderboard" of the initial
// reply). Until leagues arrive it parses nothing and stays disabled, online
// as offline; it keeps the initial result's current player.
class LeagueManager : public Game::ILeagueManager {
 public:
  void Init(SocialManager& socialManager, const InitSocialResult& result, const Common::ITimeProvider* timeProvider);
  void InitDisabled(SocialManager& socialManager, const InitSocialResult& result);

  bool IsEnabled() const override { return isEnabled_; }
  // No tier while leagues are disabled.
  std::string CurrentLeague() const override { return {}; }
  SocialManager* Social() const { return socialManager_; }
  const std::shared_ptr<PlayerProfile>& CurrentPlayer() const { return currentPlayer_; }

 private:
  SocialManager* socialManager_ = nullptr;
  std::shared_ptr<PlayerProfile> currentPlayer_;
  bool isEnabled_ = false;
};

}  // namespace Vevidu::Services::Social
