#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Task.h"

namespace Vevidu::Services::Links {
class LinkManager;
}

namespace Vevidu::Game {

// The player's own invite link, in its least form: made once per start
// through the share-link client when the player has none yet. The client
// must outlive it.
class PersonalInviteLinkManager {
 public:
  PersonalInviteLinkManager(Services::Links::LinkManager* links, std::int64_t playerId)
      : links_(links), playerId_(playerId) {}

  // False without a share-link client or when the service refused.
  Engine::Task<bool> GenerateInviteLinkIfRequired();
  // The address opened by the link: "pellmora://invite?AppAction=InvitedByPlayer&player=<id>".
  std::string InviteAddress() const;
  const std::optional<std::string>& InviteLink() const { return inviteLink_; }

 private:
  Services::Links::LinkManager* links_;
  std::int64_t playerId_;
  std::optional<std::string> inviteLink_;
};

}  // namespace Vevidu::Game
