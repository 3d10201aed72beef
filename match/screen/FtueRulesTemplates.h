#pragma once

#include <vector>

#include "engine/ui/NodeBuilder.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class Carousel;
class GameButton;

// A rules page's heading and body, as keys of the General sheet.
struct RulesPageText {
  const char* headingKey;
  const char* bodyKey;
};

// The parts of a rules page dialog drawn in code: the underlay that catches
// taps, a card with its title, the page carousel with its dots and step
// button, a close cross and a continue button. The dialog binds the buttons.
struct RulesFrame {
  GameButton* underlay = nullptr;
  Carousel* slides = nullptr;
  GameButton* closeButton = nullptr;
  GameButton* continueButton = nullptr;
};
RulesFrame BuildRulesFrame(Engine::NodeBuilder& root, const char* titleKey, const std::vector<RulesPageText>& pages);

// The first-time rules pages and the skip-tutorial prompt.
void RegisterFtueRulesTemplates();

}  // namespace Vevidu::Game
