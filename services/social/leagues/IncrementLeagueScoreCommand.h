#pragma once

#include <cstdint>
#include <string>

#include "services/social/leagues/BaseLeagueCommand.h"

namespace Vevidu::Services::Social {

// "IncrementScore": adds league points. The body's "AdToken", by which the
// service counts a retried increment once, is `AdToken`, or a fresh one when
// that is empty.
class IncrementLeagueScoreCommand : public BaseLeagueCommand {
 public:
  explicit IncrementLeagueScoreCommand(LeagueManager& owningManager) : BaseLeagueCommand(owningManager) {}

  std::int32_t Amount = 0;
  std::string AdToken;

  std::string LeagueAction() const override { return "IncrementScore"; }
  std::string PostBody() const override;

 protected:
  std::string BadProfileMessage() const override;
  Engine::Logger& Log() const override;
};

}  // namespace Vevidu::Services::Social
