#pragma once

// The two small letter widgets of the word boards.

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

// One letter tile of the letter dish: tinted by its selection, outlined and
// given a short punch of its scale when it becomes selected.
class DishLetter : public Engine::Component {
  ENGINE_COMPONENT(DishLetter)
  ENGINE_REFS(Component, Letter, Outline)
 public:
  static constexpr float PunchShare = 0.2F;
  static constexpr float PunchSeconds = 0.35F;

  Engine::Ref<TextLabel> Letter;
  Engine::Ref<Engine::Image> Outline;
  Engine::Color OutlineColor = Engine::Color::White();
  Engine::Color DefaultColor = Engine::Color::White();
  Engine::Color SelectedColor = Engine::Color::White();

  void SetLetter(const std::string& letter);
  void SetScale(Engine::Vec3 scale);
  // The letter's colours keep their hue at full opacity; the outline keeps its alpha.
  void SetColors(Engine::Color defaultColor, Engine::Color selectedColor, Engine::Color outlineColor);
  void SetSelected(bool isSelected);

  bool IsSelected() const { return selected_; }

 private:
  void Punch();

  bool selected_ = false;
  Engine::Vec3 initialScale_{1, 1, 1};
};

// A bonus word shown upper-cased.
class DebugBonusWord : public Engine::Component {
  ENGINE_COMPONENT(DebugBonusWord)
  ENGINE_REFS(Component, Word)
 public:
  Engine::Ref<TextLabel> Word;
  void SetWord(const std::string& word);
};

}  // namespace Vevidu::Game
