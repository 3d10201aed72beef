#pragma once

#include <string>
#include <vector>

#include "game/match/player_match.pb.h"

namespace Vevidu::Game {
class GameCardController;
}

namespace Vevidu::Tools::Explorer {

// The card table of a match screen held against what the screen shows. Its
// faults, one line each; none for a table that agrees.
class CardTableCheck {
 public:
  // What the walk sees of a match screen with its table.
  struct View {
    // Null: the record holds no turn of the match (resolved, or conceded, with its turn erased).
    const game::PlayerTurnState* turn = nullptr;
    bool matchOver = false;  // complete, or resolved
    // The player can act on the table and no draw, deal or scoring moves its cards.
    bool cardsStill = false;
    bool matchEndShown = false;
    // Its cards posed as in the frame before: none of them moves, though a choreography may pause.
    bool atRest = false;
  };
  // The cards held to their places: those named for a pile (no choreography leaves one off it at rest: each
  // names a card for the pile as it sends it there), or all (the intro fans its stack out from a hand slot).
  enum class Places { Piles, All };
  struct Reading {
    std::vector<std::string> faults;
    // The hand of a turn the record no longer holds, on a screen that shows no match end: a wait while the
    // screen leaves or its end comes, a table left behind when it stays.
    std::vector<std::string> handWithoutATurn;
  };
  // The checks that hold for what the screen shows now.
  static Reading Read(const Game::GameCardController& table, const View& view);
  // Once no draw, deal or scoring moves its cards: every card the turn holds
  // in the hand lies at its hand slot, every other card is named for the
  // place the turn holds it in (its pile or its discard, at its index there)
  // and lies there, no hand slot holds two cards, no card names a hand slot
  // the table does not have, and the table shows the turn's cards, each once;
  // each card of the hand shows, face up, with a hold marker where the turn
  // holds it and none elsewhere; a turn not yet dealt has every card in the pile.
  static std::vector<std::string> Faults(const Game::GameCardController& table, const game::PlayerTurnState& turn);
  // What holds whatever the deal, from the screen's first frame to its last
  // (an intro, a turn over, a match over keeping its last hand): no card
  // shows twice, none names a hand slot the table does not have, and none off
  // the hand shows a hold. `Read` adds, for a table at rest whatever the turn
  // holds next, one card a hand slot, but for the intro's own stack.
  static std::vector<std::string> HeldFaults(const Game::GameCardController& table);
  // What holds whatever the deal once nothing moves the cards: each card of
  // `places` lies on the anchor of the place it is named for, at its depth there.
  static std::vector<std::string> PlaceFaults(const Game::GameCardController& table, Places places);
  // For a screen whose record holds no turn of its match: each card that lies
  // at a hand slot, the hand of a turn that is gone.
  static std::vector<std::string> HandWithoutATurn(const Game::GameCardController& table);
};

}  // namespace Vevidu::Tools::Explorer
