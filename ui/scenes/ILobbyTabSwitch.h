#pragma once

namespace Vevidu::Game {

// The lobby's tab buttons as the feature screens reach them: a screen view
// that is the lobby answers to these, so a dialog can find it as the active
// screen view and move the player to a tab.
class ILobbyTabSwitch {
 public:
  virtual ~ILobbyTabSwitch() = default;
  virtual void OnLeaguesButtonClicked() = 0;
  virtual void OnEventsButtonClicked() = 0;
};

}  // namespace Vevidu::Game
