#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"

namespace Vevidu::Game {

// The lobby's tab buttons as the feature screens reach them: a screen view
// that is the lobby answers to these, so a dialog can find it as the active
// screen view and move the player to a tab. A screen that leaves for the
// lobby names the tab the lobby opens at its next showing, once.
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

  static void SetAutoOpenTab(std::string tabName) { autoOpenTab_ = std::move(tabName); }
  static const std::optional<std::string>& AutoOpenTab() { return autoOpenTab_; }
  // The named tab, which is then forgotten.
  static std::optional<std::string> TakeAutoOpenTab() { return std::exchange(autoOpenTab_, std::nullopt); }

  // The lobby when it is the screen shown in the main scene; null otherwise.
  static ILobbyTabSwitch* Active() {
    UIManager* manager = UIManager::Installed();
    BaseScene* scene = manager != nullptr ? manager->ActiveScene() : nullptr;
    if (scene == nullptr || scene->GetNode().Name() != UIManager::MainScene) return nullptr;
    return dynamic_cast<ILobbyTabSwitch*>(scene->GetActiveScreenView());
  }

 private:
  inline static std::optional<std::string> autoOpenTab_;
};

}  // namespace Vevidu::Game
