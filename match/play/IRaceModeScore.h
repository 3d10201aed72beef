#pragma once

#include "engine/core/Task.h"

namespace Engine {
class Node;
}

namespace Vevidu::Services::Social {
class Match;
}

namespace Vevidu::Game {

class Player;

// Race mode, as far as a resolved match feeds it and its end shows it. The
// ladders feature implements it and installs itself; with none installed a
// match feeds no race and its end shows none.
class IRaceModeScore {
 public:
  virtual ~IRaceModeScore() = default;
  // Inside the match's resolution, so a match counts once: adds what it earns
  // to the running race round of the player.
  virtual void AddMatchScore(Player& player, const Services::Social::Match& match, bool won, bool draw) = 0;
  // At the end of `match`: the race's progress placed into `slot` at the score before the match; false, the slot
  // left empty, when this match's end shows no race.
  virtual bool PlaceMatchEndProgress(const Services::Social::Match& match, Engine::Node& slot) = 0;
  // The progress placed into `slot` fills up to the score after the match.
  virtual Engine::Task<void> AnimateMatchEndProgress(Engine::Node& slot) = 0;

  static IRaceModeScore* Installed();
  // Null uninstalls.
  static void Install(IRaceModeScore* score);
};

}  // namespace Vevidu::Game
