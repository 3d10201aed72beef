#pragma once

#include <cstdint>
#include <string>

#include "services/social/leagues/BaseLeagueCommand.h"

namespace Vevidu::Services::Social {

// "Register": places the player in a division of the current league. The
// service never joins on its own here: "SkipAutoJoin" is always set.
class RegisterForLeaguesCommand : public BaseLeagueCommand {
 public:
  explicit RegisterForLeaguesCommand(LeagueManager& owningManager) : BaseLeagueCommand(owningManager) {}

  std::string LeagueAction() const override { return "Register"; }
  std::string PostBody() const override;

 protected:
  bool LogsReply() const override { return false; }
  Engine::Logger& Log() const override;
};

}  // namespace Vevidu::Services::Social
