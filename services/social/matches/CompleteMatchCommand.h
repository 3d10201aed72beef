/*
 * Holds the arguments of a match's last turn. The constructor takes only the manager, so the
 * caller must set MatchId and the rest before PostBody runs.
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

// "CompleteMatch": ends a match with its final state and winner (0 for a draw).
class CompleteMatchCommand : public BaseMatchCommand {
 public:
  explicit CompleteMatchCommand(MatchManager& manager) : BaseMatchCommand(manager) {}

  std::optional<std::string> MatchId;
  std::optional<std::string> TurnMeta;
  std::optional<std::string> TurnDescription;
  std::optional<std::string> PushNotifText;
  std::optional<std::string> PushNotifTitle;
  // Since 0 also stands for a draw, this must be set whenever someone won.
  std::int64_t WinningPlayer = 0;
  std::optional<std::string> CompleteDescription;
  std::optional<std::string> BotChatMessagePendingText;
  // Sent even when BotChatMessagePendingText is unset: an untouched command sends null text beside
  // a delay of 0.
  std::int32_t BotChatMessageSendDelay = 0;
  std::optional<std::string> SerializedGameState;

  std::string MatchAction() const override { return "CompleteMatch"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
