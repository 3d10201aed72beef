/*
 * Carries a rating to the service; the constructor demands it, so a command cannot be made without
 * choosing a value.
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

// "AdminSetELO": sets the player's own rating on the service (a developer action).
class AdminSetELOCommand : public BaseMatchCommand {
 public:
  AdminSetELOCommand(MatchManager& manager, std::int32_t newELOAmount)
      : BaseMatchCommand(manager), NewELOAmount(newELOAmount) {}

  // The constructor replaces this zero, and PostBody writes the number as it stands.
  std::int32_t NewELOAmount = 0;

  std::string MatchAction() const override { return "AdminSetELO"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
