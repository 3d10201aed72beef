/*
 * Defines a request that has no options beyond those of the base command.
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

// "SimulateInvitation": asks the service for a made-up invitation (a developer action).
class SimulateInviteCommand : public BaseMatchCommand {
 public:
  // Marked explicit because a one-argument constructor would otherwise let a MatchManager convert
  // silently into a command.
  explicit SimulateInviteCommand(MatchManager& manager) : BaseMatchCommand(manager) {}

  std::string MatchAction() const override { return "SimulateInvitation"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
