#pragma once

#include <string>
#include <vector>

#include "game/match/player_match.pb.h"

namespace Vevidu::Game {
class GameCardController;
}

namespace Vevidu::Tools::Explorer {

// The card table of a match screen held against the turn it shows, once no
// draw, deal or scoring moves its cards: every card the turn holds in the
// hand lies at its hand slot, no card names a hand slot the table does not
// have, and the table shows the turn's cards, each once; a turn not yet dealt
// has every card in the pile. Its faults, one line each; none for a table
// that agrees with the turn.
class CardTableCheck {
 public:
  static std::vector<std::string> Faults(const Game::GameCardController& table, const game::PlayerTurnState& turn);
};

}  // namespace Vevidu::Tools::Explorer
