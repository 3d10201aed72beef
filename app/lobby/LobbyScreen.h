#pragma once

#include "engine/core/Task.h"
#include "ui/scenes/ScreenView.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Game {

// The home scene's placeholder lobby: a new classic match or a new
// turn-based match against the bot, or the first-time-user match with its
// tutorial, created locally and opened on its match screen. A click while a
// match is being made is dropped.
class LobbyScreen : public ScreenView {
  ENGINE_COMPONENT(LobbyScreen)
 public:
  static constexpr const char* Id = "Lobby";

  void OnClassicClicked();
  void OnTurnBasedClicked();
  void OnFirstMatchClicked();

  bool IsStarting() const { return starting_; }
  // Each showing of the lobby may start its tutorial script.
  void OnShown(bool back) override;

 private:
  Engine::Task<void> StartMatch(bool turnBased);
  Engine::Task<void> StartFirstMatch();

  bool starting_ = false;
};

}  // namespace Vevidu::Game
