#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "services/social/SocialConnectResponse.h"

namespace Vevidu::Services::Social {

// "SocialNetwork" with a classic Facebook access token: connects the player's
// social profile to Facebook and brings in the Facebook friends who play.
class FacebookConnectCommand : public BaseSocialCommand {
 public:
  std::string Token;
  std::int64_t FacebookUserId = 0;
  // Sent as "Confirm": the connect is confirmed in advance.
  bool Confirmed = false;
  bool IsSimulator = false;

  std::string ActionName() const override { return "SocialNetwork"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
