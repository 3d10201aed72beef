#pragma once

#include <string>

#include "engine/ui/NodeBuilder.h"

namespace Vevidu::Game {
class GameButton;
class TextLabel;
}  // namespace Vevidu::Game

// Parts the code-drawn templates of several features share.
namespace Vevidu::Game::TemplateParts {

// A label that shrinks its text to fit its box, down to a third of `size`.
TextLabel& Text(Engine::NodeBuilder node, const std::string& text, float size, Engine::Color color);
// A rounded button in `fill` with a fitted white caption, 20 in from each side.
GameButton& WideButton(Engine::NodeBuilder node, const std::string& text, Engine::Color fill);

}  // namespace Vevidu::Game::TemplateParts
