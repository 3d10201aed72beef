#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Image;
}  // namespace Engine

namespace Vevidu::Game {

class TextLabel;

// One button of the developer settings grids: a label over a coloured
// background and what a tap runs.
class DeveloperSettingsButton : public Engine::Component {
  ENGINE_COMPONENT(DeveloperSettingsButton)
  ENGINE_REFS(Engine::Component, Label, ButtonBackground)
 public:
  Engine::Ref<TextLabel> Label;
  Engine::Ref<Engine::Image> ButtonBackground;
  std::function<void()> Callback;

  void Init(const std::string& name, Engine::Color buttonColor, std::function<void()> callback);
  void OnTap();
  std::string Text() const;
};

}  // namespace Vevidu::Game
