#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/events/content_ux_scripts.pb.h"

namespace Engine {
class CanvasGroup;
}

namespace Vevidu::Game {

class TextLabel;

// One fixed placement of the tutorial text ("Center", "TopCenter",
// "BottomCenter"), with its continue button.
class TutorialTextLayout : public Engine::Component {
  ENGINE_COMPONENT(TutorialTextLayout)
  ENGINE_REFS(Engine::Component, Text, Container, ContinueButton, ButtonText)
 public:
  std::string Name;
  Engine::Ref<TextLabel> Text;
  Engine::Ref<Engine::CanvasGroup> Container;
  Engine::Ref<Engine::CanvasGroup> ContinueButton;
  Engine::Ref<TextLabel> ButtonText;

  void Render(const game::UXScriptAction& action);
  // Clicks the first highlighted element's button when the action forwards
  // the tap; it never advances the script itself.
  void OnContinueButtonClicked();

 private:
  const game::UXScriptAction* action_ = nullptr;
};

}  // namespace Vevidu::Game
