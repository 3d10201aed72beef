/*
 * Declares a match command without arguments of its own. The manager goes to the base, which
 * parses the reply's participant against it.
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

// "ClearRecentMatches": asks the service to stop listing the player's finished matches.
class ClearRecentMatchesCommand : public BaseMatchCommand {
 public:
  explicit ClearRecentMatchesCommand(MatchManager& manager) : BaseMatchCommand(manager) {}

  // AppendQueryArgs puts this text in the query, so changing it changes the action asked for.
  std::string MatchAction() const override { return "ClearRecentMatches"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
