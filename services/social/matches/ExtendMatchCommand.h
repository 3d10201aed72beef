/*
 * Holds the arguments of an extension: amount and reason come with construction, the match and the
 * reminders are set afterwards.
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

// "ExtendMatch": moves a match's expiry later.
class ExtendMatchCommand : public BaseMatchCommand {
 public:
  ExtendMatchCommand(MatchManager& manager, std::int32_t extendBy, std::string extendReason)
      : BaseMatchCommand(manager), ExtendBy(extendBy), ExtendReason(std::move(extendReason)) {}

  // Not a constructor argument, so it has to be set before PostBody runs, or the request names no
  // match.
  std::optional<std::string> MatchId;
  std::int32_t ExtendBy = 0;
  std::optional<std::string> ExtendReason;
  // Unset at first, which keeps the key out of the body.
  std::optional<std::vector<ExpiryNotification>> ExpiryMessages;

  std::string MatchAction() const override { return "ExtendMatch"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
