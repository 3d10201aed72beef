#pragma once

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class MatchTutorial;

// The tutorial layer of a match screen drawn in code, built into the
// screen's tutorial container: a message panel per step of the main
// tutorial (fourteen) and of the no-points tutorial (two), with their
// continue and skip controls, the pointing-hand template and the draw
// button's hand marker beside `drawButton`. Only the controls take touches,
// so the cards, the draw button and the slots stay in reach under it.
MatchTutorial& BuildMatchTutorial(Engine::Node& container, Engine::Node& drawButton);

// The help control at the screen's top left corner, opening the game rules;
// drawn under the screen's overlays when it has them.
void BuildMatchHelpButton(Engine::Node& screenRoot, MatchTutorial& tutorial);

}  // namespace Vevidu::Game
