#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/FlowScope.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Services::Social {
class Match;
}

namespace Vevidu::Game {

class GameMatchManager;

// The bot tick pass of the match manager: posts each bot's prepared chat
// line and releases each bot's prepared turn when due (a pass, or the end of
// the match when the turn is the last), and marks the bot matches whose bot
// is about to move. Also the online rules of bots. Main thread only.
class BotGameTicker {
 public:
  using Match = Services::Social::Match;

  // From this long before its turn is due the bot's turn counts as started.
  static constexpr double BotTurnStartSeconds = 30.0;
  static constexpr double RecentMoveSeconds = 300.0;
  static constexpr double ActsSoonSeconds = 35.0;

  explicit BotGameTicker(GameMatchManager& matches);

  bool IsTicking() const { return isTicking_; }
  // The passes end with the ticker, which goes with its match manager: a pass
  // waiting on a turn's reply never resumes into the gone manager.
  Engine::FlowScope& Flows() { return flows_; }

  // The bot turns released in this pass.
  Engine::Task<std::int32_t> AdvanceBotGames();
  // True whenever the service was asked, whatever it answered.
  Engine::Task<bool> AdvanceBotGame(std::shared_ptr<Match> match);
  Engine::Task<void> PostBotChat(std::shared_ptr<Match> match);

  bool IsBotTurnMatchActive(const Match& match) const;
  bool IsBotOnlineForMatch(const Match& match) const;
  bool IsBotOnline(std::int64_t playerId) const;

  Engine::Signal<const Match&> OnBotMoveMade;
  Engine::Signal<const Match&> OnBotChatPosted;
  Engine::Signal<const Match&> OnBotMatchTurnStarted;

 private:
  // The table's record of that id after a reply replaced it; null when gone.
  std::shared_ptr<Match> Cached(const std::string& matchId) const;

  GameMatchManager& matches_;
  Engine::Logger& log_;
  bool isTicking_ = false;
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
