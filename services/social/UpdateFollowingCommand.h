/*
 * Declares the command that changes whether the player follows another, with its reply type.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/social/CurrentPlayerReply.h"

namespace Vevidu::Services::Social {

// Adds no fields of its own; the separate type names this command's reply.
struct UpdateFollowingResponse : CurrentPlayerResponse {};

// Follows or unfollows another player; answers with the new profile.
class UpdateFollowingCommand : public BaseSocialCommand {
 public:
  // Has to be set before posting: zero is just the default.
  std::int64_t FollowingPid = 0;
  bool IsFollowing = false;
  bool SendPushNotif = false;

  std::string ActionName() const override { return "UpdateFollowing"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
