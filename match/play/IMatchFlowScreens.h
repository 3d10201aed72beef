#pragma once

#include <string>

#include "engine/core/Task.h"

namespace Vevidu::Game {

// What the match-play flows show: the match screen, the loading screen that
// covers a flow and the alert of a failed flow. The UI registers the real
// screens; the match layer sees only this.
class IMatchFlowScreens {
 public:
  virtual ~IMatchFlowScreens() = default;
  // Opens the match screen on the match of that id.
  virtual void ShowMatch(const std::string& matchId) = 0;
  // The loading screen, with its default title when `title` is empty.
  virtual Engine::Task<void> DisplayLoadingScreen(std::string title) = 0;
  virtual Engine::Task<void> HideLoadingScreen() = 0;
  // An alert with one OK button; the task ends when it closes.
  virtual Engine::Task<void> DisplayAlert(std::string header, std::string body) = 0;
};

}  // namespace Vevidu::Game
