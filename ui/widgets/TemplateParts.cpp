#include "ui/widgets/TemplateParts.h"

#include "ui/widgets/GameButton.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game::TemplateParts {

TextLabel& Text(Engine::NodeBuilder node, const std::string& text, float size, Engine::Color color) {
  TextLabel& label = *node.Label<TextLabel>(text, size, color).Get<TextLabel>();
  label.bestFit = true;
  label.minSize = size / 3;
  label.maxSize = size;
  return label;
}

GameButton& WideButton(Engine::NodeBuilder node, const std::string& text, Engine::Color fill) {
  node.Panel(fill, 36).Button<GameButton>();
  Text(node.Child("Text").Stretch(20, 0, 20, 0), text, 50, Engine::Color::White());
  return *node.Get<GameButton>();
}

}  // namespace Vevidu::Game::TemplateParts
