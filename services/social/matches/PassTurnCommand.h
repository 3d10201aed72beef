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

// "PassTurn": hands the turn to the other player with the new state. "NotYourTurnIsSuccess" is always true, so a turn
// sent again after a lost reply is answered as success and not applied twice.
class PassTurnCommand : public BaseMatchCommand {
 public:
  explicit PassTurnCommand(MatchManager& manager) : BaseMatchCommand(manager) {}

  std::optional<std::string> MatchId;
  std::optional<std::string> TurnMeta;
  std::optional<std::string> TurnDescription;
  std::optional<std::string> PushNotifText;
  std::optional<std::string> PushNotifTitle;
  std::optional<std::string> BotTurnData;
  std::int32_t BotTurnDelay = 0;
  std::optional<std::string> BotNewMoveDescription;
  std::optional<std::string> BotNextMovePNTitle;
  std::optional<std::string> BotNextMovePNBody;
  bool BotNextMoveCompleted = false;
  bool IsBotTurn = false;
  std::optional<std::string> BotMatchCompletedText;
  std::optional<std::string> BotChatMessagePendingText;
  std::int32_t BotChatMessageSendDelay = 0;
  std::optional<std::string> SerializedGameState;
  std::optional<std::vector<ExpiryNotification>> ExpiryMessages;
  bool NotYourTurnIsSuccess = true;

  std::string MatchAction() const override { return "PassTurn"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
