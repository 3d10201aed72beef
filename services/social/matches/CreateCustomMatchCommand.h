/*
 * Holds the arguments of a match against a known opponent. Format and reminders come with
 * construction; the caller sets the opponent and the other fields before PostBody runs.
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

// "CreateCustomMatch": opens a match against a chosen player: a challenge, a rematch or an accepted invitation.
class CreateCustomMatchCommand : public BaseMatchCommand {
 public:
  // Both arguments are taken by value and moved, so a caller that passes temporaries pays for no
  // copy. Passing nullopt leaves the reminders out of the body, while an empty vector sends an
  // empty list.
  CreateCustomMatchCommand(MatchManager& manager, std::string format,
                           std::optional<std::vector<ExpiryNotification>> expiryMessages)
      : BaseMatchCommand(manager), Format(std::move(format)), ExpiryMessages(std::move(expiryMessages)) {}

  // Goes out as the number 0, not as null, when no opponent was set.
  std::int64_t OpponentPlayerId = 0;
  std::optional<std::string> RematchId;
  std::optional<std::string> GameMeta;
  std::optional<std::string> Difficulty;
  bool IsBotMatch = false;
  std::optional<std::string> Source;
  std::optional<std::string> Format;
  std::int32_t Stakes = 0;
  std::optional<std::string> InvitationId;
  std::optional<std::vector<ExpiryNotification>> ExpiryMessages;

  std::string MatchAction() const override { return "CreateCustomMatch"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
