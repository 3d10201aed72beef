/*
 * Carries a developer action to the service as a league command; the reply is read by the base
 * class, so it updates the manager's player like any other.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "services/social/leagues/BaseLeagueCommand.h"

namespace Vevidu::Services::Social {

// "AdminAction": a developer action that the service interprets
// ("AddLeagueTier", "SubLeagueTier", "FillLeagueWithBots", "SimulateEnd").
class LeagueAdminCommand : public BaseLeagueCommand {
 public:
  LeagueAdminCommand(LeagueManager& owningManager, std::string actionType)
      : BaseLeagueCommand(owningManager), ActionType(std::move(actionType)) {}

  std::string ActionType;

  std::string LeagueAction() const override { return "AdminAction"; }
  std::string PostBody() const override;

 protected:
  // Drops the summary line alone; errors met while reading the reply still go to `Log()`.
  bool LogsReply() const override { return false; }
  Engine::Logger& Log() const override;
};

}  // namespace Vevidu::Services::Social
