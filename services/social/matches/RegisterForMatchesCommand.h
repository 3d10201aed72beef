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

// "Register": registers the player for a match queue; its reply carries only the flags.
class RegisterForMatchesCommand : public BaseMatchCommand {
 public:
  explicit RegisterForMatchesCommand(MatchManager& manager) : BaseMatchCommand(manager) {}

  std::optional<std::string> ScoreName;
  std::optional<std::string> QueueName;

  std::string MatchAction() const override { return "Register"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
