#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/explorer/CommandListener.h"
#include "tools/explorer/UnsentScores.h"

namespace Vevidu::Tools::LocalServices {
class ServiceHost;
}

namespace Vevidu::Tools::Explorer {

// The scores the game keeps held against those the services counted: each running event's, by score name, and the
// league's, by season. At each rest the walk notes what the game keeps; at the walk's end, after the game has had
// its chance to send, the services' own plus what the game still holds unsent come to what it keeps, and to no less
// than the most it kept at a rest (a restart reads the services' figure back, and so hides what it lost). A
// difference is a score the game showed the player that never reached the services.
// The score events are held against the game's own tries as well, heard as it resolves them: the game's figure of
// an event comes from the services' at each sign-in, so a try the services never counted may never show in it. A
// running event's services' count is to come to what the game kept at its last rest before its first try heard,
// plus each try whose report the game finished (a total-score event's), or to the best of them (a high-score
// event's).
class LostScore : public CommandListener {
 public:
  struct Figures {
    std::map<std::pair<std::int64_t, std::string>, std::int64_t> Events;
    std::map<std::int64_t, std::int64_t> League;  // by season
  };

  // What the running game keeps of the events running on its clock and of the league.
  static Figures ReadTheGame();
  // What the services counted for the player.
  static Figures ReadTheServices(LocalServices::ServiceHost& services, std::int64_t playerId);

  // At a rest of the player `playerId`: the most the game kept of each score. A rest of another player (the
  // record forgotten for a new account) starts anew: what the earlier one kept, and held unsent, went with its
  // record, and the services count it for that player alone.
  void Note(std::int64_t playerId, const Figures& game);
  // At the walk's end, for the player the walk ends with: one line a score lost or counted beyond what the game
  // keeps, naming the event and both figures.
  std::vector<std::string> Hold(std::int64_t playerId, const Figures& game, const Figures& services,
                                const UnsentScores& unsent) const;

  void Starts(const game::PlayerCommand&, const Game::Player&) override {}
  // A score event's try resolved, under its report's key, and the finish of that report.
  void Heard(const game::PlayerCommand& command, const game::PlayerCommandResult& result,
             const Game::Player& player) override;

 private:
  struct Try {
    std::int64_t EventId = 0;
    bool Best = false;  // a high-score event's: its best try counts
    std::int64_t Total = 0;
    bool Finished = false;
  };

  void HoldTheTries(const Figures& before, const Figures& game, const Figures& services, const UnsentScores& unsent,
                    std::vector<std::string>& found) const;
  bool Tried(std::int64_t eventId) const;

  std::int64_t playerId_ = 0;
  Figures most_;
  Figures beforeTheTries_;  // at the last rest before an event's first try heard
  std::int64_t triesOf_ = 0;
  std::map<std::string, Try> tries_;  // by report key
};

}  // namespace Vevidu::Tools::Explorer
