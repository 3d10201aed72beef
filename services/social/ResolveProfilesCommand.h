#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/social/BaseSocialCommand.h"
#include "services/social/ProfilesReply.h"

namespace Vevidu::Services::Social {

struct ResolvePlayerProfilesResponse : ProfilesResponse {};

// The profiles of a list of player ids, all in one request.
class ResolveProfilesCommand : public BaseSocialCommand {
 public:
  std::vector<std::int64_t> PlayerIds;

  std::string ActionName() const override { return "ResolveProfiles"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
