#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "services/social/PlayerProfile.h"

namespace Vevidu::Services::Social {

class SocialManager;

// The player's friends, keyed by player id, filled by the initial reply and
// later by social-network connects. Nothing removes a friend. Every friend is
// also in the profile cache.
class FriendManager {
 public:
  using FriendMap = std::unordered_map<std::int64_t, std::shared_ptr<PlayerProfile>>;

  void Init(SocialManager& socialManager, const std::vector<std::shared_ptr<PlayerProfile>>& friends);
  void InitDisabled(SocialManager& socialManager);

  // Replaces an older record of the same player, here and in the profile cache.
  void AddFriendLocal(std::shared_ptr<PlayerProfile> profile);

  bool IsEnabled() const { return isEnabled_; }
  std::int32_t FriendCount() const { return static_cast<std::int32_t>(friends_.size()); }
  bool IsFriend(std::int64_t playerId) const { return friends_.contains(playerId); }
  // The live map itself: friends added later show in it.
  const FriendMap& GetAllFriends() const { return friends_; }

 private:
  SocialManager* socialManager_ = nullptr;
  FriendMap friends_;
  bool isEnabled_ = false;
};

}  // namespace Vevidu::Services::Social
