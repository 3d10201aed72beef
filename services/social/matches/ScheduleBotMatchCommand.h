/*
 * Holds the options of one bot match request as public fields, which PostBody copies into the JSON
 * body when it is called.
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

// "ScheduleBotMatch": asks the service to schedule a bot match for the player.
class ScheduleBotMatchCommand : public BaseMatchCommand {
 public:
  ScheduleBotMatchCommand(MatchManager& manager, bool requireNotCanned, std::int32_t requiredBotId)
      : BaseMatchCommand(manager), RequireNotCanned(requireNotCanned), RequiredBotId(requiredBotId) {}

  // The constructor does not take the delay, so it stays 0 unless the caller sets it before the
  // body is built.
  std::int32_t SecondDelay = 0;
  bool RequireNotCanned = false;
  std::int32_t RequiredBotId = 0;

  std::string MatchAction() const override { return "ScheduleBotMatch"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
