/*
 * Holds the batch size and push wording of one invitation request until PostBody writes them out.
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

// "SendInvitations": asks the service to invite a batch of players on the player's behalf.
class SendInvitesCommand : public BaseMatchCommand {
 public:
  // The title comes before the text here, though the fields are declared the other way round. Both
  // are strings, so swapped arguments would still compile.
  SendInvitesCommand(MatchManager& manager, std::int32_t batchSize, std::string pushNotifTitle,
                     std::string pushNotifText)
      : BaseMatchCommand(manager),
        BatchSize(batchSize),
        PushNotifText(std::move(pushNotifText)),
        PushNotifTitle(std::move(pushNotifTitle)) {}

  std::int32_t BatchSize = 0;
  // The constructor fills both optionals, so an empty argument is held as an empty string.
  std::optional<std::string> PushNotifText;
  std::optional<std::string> PushNotifTitle;

  std::string MatchAction() const override { return "SendInvitations"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
