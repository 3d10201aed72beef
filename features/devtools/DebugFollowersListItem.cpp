/*
 * Shows one player of the followers list and passes its button clicks to the owning dialog. SetUp
 * stores the id, the tab kind and the cached profile, then Render fills the labels and compares
 * the id with the current player's own lists. The row sends no requests itself: the dialog updates
 * the follow state and rebuilds the list, which replaces this row.
 */
#include "features/devtools/DebugFollowersListItem.h"

#include <algorithm>
#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "features/devtools/DebugFollowersDialog.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Services::Social::ProfileManager* Profiles() {
  auto* social = dynamic_cast<Services::Social::SocialManager*>(ServiceLocator::Social());
  return social != nullptr ? social->Profiles() : nullptr;
}

bool Holds(const std::vector<std::int64_t>& ids, std::int64_t id) { return std::ranges::find(ids, id) != ids.end(); }

}  // namespace

void DebugFollowersListItem::SetUp(DebugFollowersDialog& dialog, std::int64_t playerId, bool isFollowingState) {
  // The dialog is referenced, not owned, and the click handlers call through this pointer, so it
  // must outlive the row's use of it.
  dialog_ = &dialog;
  playerId_ = playerId;
  isFollowingState_ = isFollowingState;
  const Services::Social::ProfileManager* profiles = Profiles();
  // The profile is looked up once, in the cache only. A player who is not cached gets an empty
  // name while the id is still shown.
  playerProfile_ = profiles != nullptr ? profiles->GetCachedProfile(playerId) : std::nullopt;
  Render();
}

void DebugFollowersListItem::Render() {
  if (FollowingSwitch) FollowingSwitch->SetState(isFollowingState_ ? "following" : "follower");
  for (const auto& label : PidLabel) {
    if (label) label->SetText(std::to_string(playerId_));
  }
  for (const auto& label : NameLabel) {
    if (label) label->SetText(playerProfile_ ? playerProfile_->ScreenName : std::string());
  }
  const Services::Social::ProfileManager* profiles = Profiles();
  const Services::Social::PlayerProfile* me = profiles != nullptr ? profiles->MeRecord().get() : nullptr;
  if (me == nullptr) return;
  // On the following tab the open question is the reverse link. If player 7 is in the own
  // FollowerPlayerIds, the label says that the player follows back.
  if (isFollowingState_) {
    if (FollowingLabel)
      FollowingLabel->SetText(Holds(me->FollowerPlayerIds, playerId_) ? "player does follow you back"
                                                                      : "player does not follow you back");
    return;
  }
  const bool following = Holds(me->FollowingPlayerIds, playerId_);
  // The follow-back part is hidden once the player is already followed, so the button appears only
  // where it would change something.
  if (FollowBackContainer) FollowBackContainer->SetActive(!following);
  if (FollowerLabel) FollowerLabel->SetText(following ? "you follow this player" : "you do not follow this player");
}

void DebugFollowersListItem::OnUnFollowClicked() {
  if (dialog_ != nullptr) Common::TaskExtensions::WrapErrors(dialog_->UpdateFollowing(false, playerId_));
}

void DebugFollowersListItem::OnFollowBackClicked() {
  if (dialog_ != nullptr) Common::TaskExtensions::WrapErrors(dialog_->UpdateFollowing(true, playerId_));
}

}  // namespace Vevidu::Game
