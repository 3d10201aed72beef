#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "services/social/BaseSocialCommand.h"
#include "services/social/PlayerProfile.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Services::Social {

// The reply of both forms of "SocialNetwork".
struct SocialConnectResponse : BaseSocialCommandResponse {
  bool RequiresConfirm = false;
  std::shared_ptr<PlayerProfile> ExistingProfile;
  // Keyed by player id; a later entry of the same id replaces an earlier one.
  std::map<std::int64_t, std::shared_ptr<PlayerProfile>> NewFriends;
  std::optional<FacebookUser> FBMe;
  // Only a profile that passes the validity test.
  std::shared_ptr<PlayerProfile> NewProfile;

  // Which keys a form reads beyond the common ones.
  enum class Form { Classic, Limited };
  // Logs the reply, its secrets masked, at error level after `prefix`, then reads it leniently.
  static std::shared_ptr<SocialConnectResponse> Parse(std::string_view text, Form form, std::string_view prefix,
                                                      Engine::Logger& log);
};

}  // namespace Vevidu::Services::Social
