#pragma once

#include <cstdint>
#include <string>

#include "services/social/leagues/BaseLeagueCommand.h"

namespace Vevidu::Services::Social {

// "Refresh": the player's profile and division standing; a reply's
// "Leaderboard" replaces the manager's board, also when it reports failure.
class RefreshLeagueCommand : public BaseLeagueCommand {
 public:
  explicit RefreshLeagueCommand(LeagueManager& owningManager) : BaseLeagueCommand(owningManager) {}

  std::string LeagueAction() const override { return "Refresh"; }
  std::string PostBody() const override;

 protected:
  void ReadOwnKeys(const Common::JsonValue& reply) const override;
  Engine::Logger& Log() const override;
};

}  // namespace Vevidu::Services::Social
