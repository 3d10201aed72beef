#pragma once

#include <cstdint>

namespace Vevidu::Services::Social {

class SocialManager;

// The social service's leaderboards. Until they arrive even `Init` leaves
// them disabled; it keeps the social manager and the player's id.
class LeaderboardManager {
 public:
  void Init(SocialManager& socialManager, std::int64_t playerId);
  void InitDisabled(SocialManager& socialManager);

  bool IsEnabled() const { return isEnabled_; }
  SocialManager* Social() const { return socialManager_; }
  // 0 when disabled from the start.
  std::int64_t PlayerId() const { return playerId_; }

 private:
  SocialManager* socialManager_ = nullptr;
  std::int64_t playerId_ = 0;
  bool isEnabled_ = false;
};

}  // namespace Vevidu::Services::Social
