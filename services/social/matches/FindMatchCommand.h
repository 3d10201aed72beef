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

// "FindMatch": asks the service to pair the player with an opponent of a queue, or to open a match that waits for one.
class FindMatchCommand : public BaseMatchCommand {
 public:
  FindMatchCommand(MatchManager& manager, std::string difficulty, std::string format,
                   std::optional<std::vector<ExpiryNotification>> expiryMessages)
      : BaseMatchCommand(manager),
        Difficulty(std::move(difficulty)),
        Format(std::move(format)),
        ExpiryMessages(std::move(expiryMessages)) {}

  std::optional<std::string> ScoreName;
  std::optional<std::string> GameMeta;
  std::optional<std::string> QueueName;
  bool IsBotMatch = false;
  bool BotMoveFirst = false;
  std::optional<std::string> Difficulty;
  std::optional<std::string> Format;
  bool IsActiveMatch = false;
  std::int32_t Stakes = 0;
  std::optional<std::string> Locale;
  std::optional<std::vector<ExpiryNotification>> ExpiryMessages;

  std::string MatchAction() const override { return "FindMatch"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
