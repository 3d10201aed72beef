#pragma once

#include <string_view>

#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"

namespace Vevidu::Game {

// The lobby's tab buttons as the feature screens reach them: a screen view
// that is the lobby answers to these, so a dialog can find it as the active
// screen view and move the player to a tab.
class ILobbyTabSwitch {
 public:
  virtual ~ILobbyTabSwitch() = default;
  virtual void OnLeaguesButtonClicked() = 0;
  virtual void OnEventsButtonClicked() = 0;
  virtual void OnAchievementsButtonClicked() {}
  virtual void OnCosmeticsButtonClicked() {}
  // Stops the home tab's carousel on the named item type; a lobby without a
  // carousel ignores it.
  virtual void LockCarousel(std::string_view /*carouselItemType*/) {}

  // The lobby when it is the screen shown in the main scene; null otherwise.
  static ILobbyTabSwitch* Active() {
    UIManager* manager = UIManager::Installed();
    BaseScene* scene = manager != nullptr ? manager->ActiveScene() : nullptr;
    if (scene == nullptr || scene->GetNode().Name() != UIManager::MainScene) return nullptr;
    return dynamic_cast<ILobbyTabSwitch*>(scene->GetActiveScreenView());
  }
};

}  // namespace Vevidu::Game
