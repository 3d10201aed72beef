/*
 * Fills the friend map and passes each friend on to the profile cache that the social manager
 * holds. Both ways of starting clear the map first, so a second start keeps no earlier friends
 * here.
 */
#include "services/social/FriendManager.h"

#include <utility>

#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"

namespace Vevidu::Services::Social {

void FriendManager::Init(SocialManager& socialManager, const std::vector<std::shared_ptr<PlayerProfile>>& friends) {
  // Set before the loop, because AddFriendLocal reaches the profile cache through this pointer.
  socialManager_ = &socialManager;
  isEnabled_ = true;
  friends_.clear();
  for (const auto& profile : friends) AddFriendLocal(profile);
}

void FriendManager::InitDisabled(SocialManager& socialManager) {
  socialManager_ = &socialManager;
  isEnabled_ = false;
  friends_.clear();
}

void FriendManager::AddFriendLocal(std::shared_ptr<PlayerProfile> profile) {
  if (!profile) return;
  friends_[profile->PlayerId] = profile;
  // Without a social manager or profile cache the friend is kept in the map only.
  if (ProfileManager* profiles = socialManager_ != nullptr ? socialManager_->Profiles() : nullptr) {
    profiles->Add(std::move(profile));
  }
}

}  // namespace Vevidu::Services::Social
