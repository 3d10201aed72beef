#pragma once

#include <string>

namespace Engine {
class Button;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class GameScreenDebugPanel;
class MatchControlBar;

// The bar's height in reference units, two fingertips (48 dp each) and a gap;
// the screen keeps the card table above it.
inline constexpr float MatchControlBarHeight = 300;

// The parts of a built control bar that the screen template binds to the screen.
struct MatchControlBarParts {
  MatchControlBar& bar;
  Engine::Button& drawButton;
  // The gems video buttons; the screen binds them to its gems video.
  Engine::Button& gemRvButton;
  Engine::Button& gemRvHighCpmButton;
};

// Builds a control bar named `name` under `parent`, stretched along its
// bottom edge (the screen template may move it).
MatchControlBarParts BuildMatchControlBar(Engine::Node& parent, const std::string& name);

// Builds the developer panel named "DebugPanel" under `parent`, near its top
// edge and hidden; its buttons are bound to the panel.
GameScreenDebugPanel& BuildGameScreenDebugPanel(Engine::Node& parent);

}  // namespace Vevidu::Game
