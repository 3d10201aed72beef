#pragma once

#include <string>

#include "engine/math/Color.h"

namespace Engine {
class NodeBuilder;
}  // namespace Engine

namespace Vevidu::Game {

// An icon drawn in code, where the game ships no art: a round badge with a
// short mark, coloured after what it stands for.
struct IconBadge {
  std::string mark;
  Engine::Color fill;
  Engine::Color rim;
  Engine::Color ink = Engine::Color::White();

  // Draws the badge across `root`, sized for a square of `side`.
  void Draw(Engine::NodeBuilder& root, float side) const;
  // Registers a template at `path` that draws the badge, its root named `name` unless that is empty.
  void Register(const std::string& path, const std::string& name = {}) const;
};

}  // namespace Vevidu::Game
