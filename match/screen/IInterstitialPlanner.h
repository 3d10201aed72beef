#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"

namespace Vevidu::Game {

// A full-screen prompt the planner picked: an interstitial ad, a rate-app
// prompt or an offer. The match only hands it back to Display.
class InterstitialResult;

// The interstitial planner as far as a match and the lobby's home tab ask it.
// The planner feature implements it; without one no prompt is ever due.
class IInterstitialPlanner {
 public:
  virtual ~IInterstitialPlanner() = default;

  // The game's planner, which a screen uses unless it was handed its own.
  static IInterstitialPlanner* Installed();
  // Null uninstalls; the caller keeps ownership.
  static void Install(IInterstitialPlanner* planner);

  // The prompt due after a submitted turn ("match_turn_finished" or "match_round_over"), or null.
  virtual std::shared_ptr<InterstitialResult> GetMatchPrompt(const std::string& context) = 0;
  // The prompt due in the middle of a match at that moment ("after_6"), or null.
  virtual std::shared_ptr<InterstitialResult> GetMatchMiddlePrompt(const std::string& context) = 0;
  // The prompt due when the home tab shows by itself, or null.
  virtual std::shared_ptr<InterstitialResult> GetAutoHomeScenePrompt() = 0;
  // Shows the prompt, recording the forced view when `record`; whether it ended with success.
  virtual Engine::Task<bool> Display(std::shared_ptr<InterstitialResult> result, bool record) = 0;
};

}  // namespace Vevidu::Game
