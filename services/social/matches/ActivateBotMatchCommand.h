/*
 * Holds the arguments of one bot match activation. The constructor takes just the manager, so the
 * caller fills the fields afterwards, and PostBody reads them when it runs.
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

// "ActivateBotMatch": turns a bot match that the service scheduled into a match.
class ActivateBotMatchCommand : public BaseMatchCommand {
 public:
  explicit ActivateBotMatchCommand(MatchManager& manager) : BaseMatchCommand(manager) {}

  // An empty string is not the same as unset: the first goes out as text, the second as null.
  std::optional<std::string> ScoreName;
  std::optional<std::string> GameMeta;
  std::optional<std::string> QueueName;
  std::optional<std::string> PendingBotMatchId;
  std::optional<std::string> BotGreeting;

  std::string MatchAction() const override { return "ActivateBotMatch"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
