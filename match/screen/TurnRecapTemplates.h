#pragma once

namespace Engine {
class NodeBuilder;
}

namespace Vevidu::Game {

class GameScreenView_TurnBased;

// The turn-based screen's recap overlay drawn in code: a dimmed layer over
// the card table with the opponent's card and the slot's line, and a card
// table of its own for the opponent's hand. It never takes a touch, so the
// back button stays in reach while it plays.
void BuildTurnRecap(Engine::NodeBuilder& root, GameScreenView_TurnBased& screen);

}  // namespace Vevidu::Game
