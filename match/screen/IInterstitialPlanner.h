#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Task.h"

namespace Vevidu::Game {

// A full-screen prompt the planner picked: an interstitial ad, a rate-app
// prompt or an offer, named by its content template.
struct InterstitialResult {
  std::int32_t EntityTemplateId = 0;
};

// The interstitial planner as far as a match asks it. The advertising
// feature implements it; without one no prompt is ever due.
class IInterstitialPlanner {
 public:
  virtual ~IInterstitialPlanner() = default;
  // The prompt due in the middle of a match at that moment ("after_6"), or none.
  virtual std::optional<InterstitialResult> GetMatchMiddlePrompt(const std::string& context) = 0;
  // Shows the prompt, recording the forced view when `record`; whether it was shown, once dismissed.
  virtual Engine::Task<bool> Display(InterstitialResult result, bool record) = 0;
};

}  // namespace Vevidu::Game
