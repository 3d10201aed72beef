/*
 * Describes the request that posts a chat line: the caller fills the public fields, then PostBody
 * turns them into the body and ParseResponse reads the answer.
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

// "PostMessage": adds a chat line to a match, the player's or the bot's.
class PostChatMessageCommand : public BaseMatchCommand {
 public:
  explicit PostChatMessageCommand(MatchManager& manager) : BaseMatchCommand(manager) {}

  std::optional<std::string> MatchId;
  std::optional<std::string> PushNotifText;
  std::optional<std::string> PushNotifTitle;
  bool PostASBot = false;
  // Stays 0 unless the caller sets it, and is sent either way.
  std::int64_t PostTime = 0;
  // Unset is distinct from empty until PostBody passes it through Text.
  std::optional<std::string> MessageContents;

  std::string MatchAction() const override { return "PostMessage"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
