#pragma once

#include <cstdint>
#include <string>

#include "services/social/leagues/BaseLeagueCommand.h"

namespace Vevidu::Services::Social {

// "ClaimRewards": claims a finished season's reward. The reward counts as
// claimed only through the profile of the reply.
class ClaimLeagueRewardsCommand : public BaseLeagueCommand {
 public:
  ClaimLeagueRewardsCommand(LeagueManager& owningManager, std::int32_t seasonNum)
      : BaseLeagueCommand(owningManager), SeasonNum(seasonNum) {}

  std::int32_t SeasonNum = 0;

  std::string LeagueAction() const override { return "ClaimRewards"; }
  std::string PostBody() const override;

 protected:
  Engine::Logger& Log() const override;
};

}  // namespace Vevidu::Services::Social
