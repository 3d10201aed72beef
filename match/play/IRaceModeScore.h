#pragma once

namespace Vevidu::Services::Social {
class Match;
}

namespace Vevidu::Game {

class Player;

// Race mode, as far as a resolved match feeds it. The ladders feature
// implements it and installs itself; with none installed a match feeds no race.
class IRaceModeScore {
 public:
  virtual ~IRaceModeScore() = default;
  // Inside the match's resolution, so a match counts once: adds what it earns
  // to the running race round of the player.
  virtual void AddMatchScore(Player& player, const Services::Social::Match& match, bool won, bool draw) = 0;

  static IRaceModeScore* Installed();
  // Null uninstalls.
  static void Install(IRaceModeScore* score);
};

}  // namespace Vevidu::Game
