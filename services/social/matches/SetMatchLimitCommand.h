/*
 * Carries one number, the new match limit, from the caller to the request body.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/social/matches/BaseMatchCommand.h"

namespace Vevidu::Services::Social {

// "SetMatchLimit": sets how many matches the player may run at once.
class SetMatchLimitCommand : public BaseMatchCommand {
 public:
  SetMatchLimitCommand(MatchManager& manager, std::int32_t newMatchLimit)
      : BaseMatchCommand(manager), NewMatchLimit(newMatchLimit) {}

  // The constructor overwrites this default. The field stays open to change, and PostBody sends
  // the value held when it is called.
  std::int32_t NewMatchLimit = 0;

  std::string MatchAction() const override { return "SetMatchLimit"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
