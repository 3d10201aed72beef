#pragma once

#include <cstdint>

#include "common/time/DateTime.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Services::Social {
class Match;
}

namespace Vevidu::Game {

class GameMatchManager;

// The edges of the social match life: at start-up, concedes the matches that
// never got going and every unfinished duel match; on suspend, turns the
// service's bot-match plans into local notifications; and tells whether a
// match's opponent is online. Main thread only.
class MatchTimeOuts {
 public:
  // A match of fewer than two turns idle this long is given up.
  static constexpr std::int64_t StaleSeconds = 288'000;

  explicit MatchTimeOuts(GameMatchManager& matches);

  // The matches given up for inactivity (duel matches not counted).
  Engine::Task<std::int32_t> TimeOutGames();
  void ScheduleBotMatchNotifications(Common::DateTime utcNow) const;
  bool IsMatchPlayerOnline(const Services::Social::Match& match, std::int64_t playerId) const;

 private:
  GameMatchManager& matches_;
  Engine::Logger& log_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
