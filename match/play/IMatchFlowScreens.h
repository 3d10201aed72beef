#pragma once

#include <memory>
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
  // The loading screen as the one flow that shows it holds it: a hold that
  // goes before its Hide (its flow destroyed at a wait, as when the flow's
  // owner is torn down by a restart) takes the loading screen down with it,
  // so that none is left over the game.
  class LoadingHold {
   public:
    virtual ~LoadingHold() = default;
    // With its default title when `title` is empty.
    virtual Engine::Task<void> Display(std::string title) = 0;
    virtual Engine::Task<void> Hide() = 0;
  };
  // A new hold, which shows nothing before its Display.
  virtual std::unique_ptr<LoadingHold> HoldLoadingScreen() = 0;
  // An alert with one OK button; the task ends when it closes.
  virtual Engine::Task<void> DisplayAlert(std::string header, std::string body) = 0;
};

}  // namespace Vevidu::Game
