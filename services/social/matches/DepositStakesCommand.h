/*
 * Holds the two arguments of a stake deposit. Both come with construction, so the command needs no
 * further fields set.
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

// "DepositStakes": records the player's buy-in of a stakes match on the service.
class DepositStakesCommand : public BaseMatchCommand {
 public:
  DepositStakesCommand(MatchManager& manager, std::string matchId, std::int32_t stakeDepositAmount)
      : BaseMatchCommand(manager), MatchId(std::move(matchId)), StakeDepositAmount(stakeDepositAmount) {}

  // Text takes an optional, which this type fits. The constructor fills it, so it goes out as null
  // only if it is reset later.
  std::optional<std::string> MatchId;
  std::int32_t StakeDepositAmount = 0;

  std::string MatchAction() const override { return "DepositStakes"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
