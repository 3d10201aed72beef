#pragma once

#include <string>

namespace Engine {
class Button;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class MatchControlBar;

// The parts of a built control bar that the screen template binds to the screen.
struct MatchControlBarParts {
  MatchControlBar& bar;
  Engine::Button& drawButton;
};

// Builds a control bar named `name` under `parent`, stretched along its
// bottom edge (the screen template may move it).
MatchControlBarParts BuildMatchControlBar(Engine::Node& parent, const std::string& name);

}  // namespace Vevidu::Game
