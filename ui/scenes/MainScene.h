#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/scenes/BaseScene.h"

namespace Vevidu::Game {

// The home scene that the shell loads as "MainScene": it holds the game's
// screens and offers the back key to the shown screen before the quit prompt.
class MainScene : public BaseScene {
  ENGINE_COMPONENT(MainScene)
 public:
  // The screen ids the home scene registers; each screen's template is "UI/Screens/<id>".
  static const std::vector<std::string>& ScreenIds();
  static std::string ScreenAssetPath(std::string_view id);

  void OnEscapePressed() override;
};

}  // namespace Vevidu::Game
