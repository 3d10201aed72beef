#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/social/CurrentPlayerReply.h"

namespace Vevidu::Services::Social {

struct UpdateScreenNameResponse : CurrentPlayerResponse {};

// A new screen name and, optionally, a new avatar; answers with the new profile.
class UpdateScreenNameCommand : public BaseSocialCommand {
 public:
  std::string NewScreenName;
  // Sent only when not empty.
  std::string NewProfileIcon;

  std::string ActionName() const override { return "UpdateScreenName"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
