#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/social/CurrentPlayerReply.h"

namespace Vevidu::Services::Social {

struct ClaimInstallAttributionResponse : CurrentPlayerResponse {};

// Claims the inviters that brought this install; answers with the new profile.
class ClaimInstallAttributionCommand : public BaseSocialCommand {
 public:
  std::vector<std::int64_t> ClaimedPids;

  std::string ActionName() const override { return "ClaimInstallAttribution"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
