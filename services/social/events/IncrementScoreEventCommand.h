#pragma once

#include <cstdint>
#include <string>

#include "services/social/events/BaseEventCommand.h"

namespace Vevidu::Services::Social {

// "IncrementScore": adds `Amount` to one of the player's scores in an event.
// The body's "AdToken", by which the service tells a resent body from a new
// increment, is `AdToken`, or a fresh one when that is empty.
class IncrementScoreEventCommand : public BaseEventCommand {
 public:
  std::int64_t EventId = 0;
  std::string AdToken;
  std::string ScoreName;
  std::int32_t Amount = 0;
  bool IsTeamScoreLimitLeaderboard = false;

  std::string EventAction() const override { return "IncrementScore"; }
  std::string PostBody() const override;

 protected:
  Engine::Logger& Log() const override;
};

}  // namespace Vevidu::Services::Social
