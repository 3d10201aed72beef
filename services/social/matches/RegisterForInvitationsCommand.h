/*
 * Describes the request that registers for invitations; the delay is given at construction and
 * goes into the body when PostBody runs.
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

// "RegisterForInvitations": lets the service send the player silent invitations after a delay.
class RegisterForInvitationsCommand : public BaseMatchCommand {
 public:
  RegisterForInvitationsCommand(MatchManager& manager, std::int32_t delaySeconds)
      : BaseMatchCommand(manager), DelaySeconds(delaySeconds) {}

  // The constructor always replaces this 0. The field is public, so a change made before PostBody
  // runs is what gets sent.
  std::int32_t DelaySeconds = 0;

  std::string MatchAction() const override { return "RegisterForInvitations"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
