#pragma once

#include <string>

#include "engine/core/Task.h"
#include "ui/loading/LoadingScreen.h"

namespace Vevidu::Game {

// The busy overlay shown for a fixed time before the interstitial at app
// opening. Its Display returns only after the fade-in plus `showSeconds`;
// closing it (with the ordinary LoadingScreen::Hide) thanks the player with
// two of the premium currency and a fly-up of them.
class AdBreakLoadingScreen : public LoadingScreen {
  ENGINE_COMPONENT(AdBreakLoadingScreen)
 public:
  static constexpr const char* Asset = "SceneElements/AdBreakLoadingScreen";
  static constexpr int RewardAmount = 2;
  static constexpr const char* RewardSource = "ad_break";

  static Engine::Task<void> Display();

  Engine::Task<bool> DisplayInstance(std::string title, int showDelay) override;
  Engine::Task<bool> HideInstance() override;

  float showSeconds = 2;
};

}  // namespace Vevidu::Game
