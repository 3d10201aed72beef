#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace Vevidu::Game {

// A plain window of settings that is shown and hidden.
class HamburgerSettingsWindow : public Engine::Component {
  ENGINE_COMPONENT(HamburgerSettingsWindow)
 public:
  static constexpr const char* Asset = "UI/Widgets/HamburgerSettingsWindow";

  void Display() { GetNode().SetActive(true); }
  void Hide() { GetNode().SetActive(false); }
  void OnCloseClicked() { Hide(); }
};

}  // namespace Vevidu::Game
