/*
 * Holds a match id, its new state and optional expiry messages for one update request.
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

// "UpdateMatchState": stores a new state of a match without passing the turn.
class UpdateMatchStateCommand : public BaseMatchCommand {
 public:
  // Takes the manager alone, so the three fields below start without a value and the caller fills
  // them in before the body is built.
  explicit UpdateMatchStateCommand(MatchManager& manager) : BaseMatchCommand(manager) {}

  std::optional<std::string> MatchId;
  std::optional<std::string> SerializedGameState;
  std::optional<std::vector<ExpiryNotification>> ExpiryMessages;

  std::string MatchAction() const override { return "UpdateMatchState"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
