#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "services/social/SocialConnectResponse.h"

namespace Vevidu::Services::Social {

// "SocialNetwork" with a Facebook Limited Login authentication token and the
// profile the SDK gave out with it.
class FacebookLimitedSocialConnectCommand : public BaseSocialCommand {
 public:
  std::string Token;
  std::int64_t FacebookUserId = 0;
  std::string FullName;
  std::string LastName;
  std::string FirstName;
  std::string ImageUrl;
  std::string Email;

  std::string ActionName() const override { return "SocialNetwork"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
