/*
 * Builds the player's invite address and has the share-link client make a link of it, whose id is
 * kept for later calls.
 */
#include "app/invites/PersonalInviteLinkManager.h"

#include "app/deeplinks/DeepLinkManager.h"
#include "services/links/LinkManager.h"

namespace Vevidu::Game {

std::string PersonalInviteLinkManager::InviteAddress() const {
  return "pellmora://invite?AppAction=" + std::string(DeepLinkManager::DeepLinkAction_Invite) +
         "&player=" + std::to_string(playerId_);
}

Engine::Task<bool> PersonalInviteLinkManager::GenerateInviteLinkIfRequired() {
  if (inviteLink_) co_return true;
  if (links_ == nullptr) co_return false;
  const auto link = co_await links_->CreateLink(InviteAddress(), true);
  if (!link) co_return false;
  // Set on success alone, so a failed call can be repeated.
  inviteLink_ = link->UniqueID;
  co_return true;
}

}  // namespace Vevidu::Game
