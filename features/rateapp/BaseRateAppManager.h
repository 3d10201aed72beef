#pragma once

#include <functional>

#include "engine/core/FlowScope.h"
#include "features/rateapp/IRateAppManager.h"

namespace Vevidu::Game {

// The rating flow over the player's flag "has_done_rate_app_prompt", which
// holds the rate-app version + 1 once the player gave five stars for that
// version: the soft prompt first, the store's review only after five stars.
// Raising the version asks everybody again; lowering it never does.
class BaseRateAppManager : public IRateAppManager {
 public:
  static constexpr const char* ForcedPlacementId = "RateApp";

  // The build's rate-app version, read at each prompt; the star prompt, true
  // only for five stars.
  using VersionSource = std::function<int()>;
  using SoftPrompt = std::function<Engine::Task<bool>()>;
  explicit BaseRateAppManager(VersionSource rateAppVersion, SoftPrompt softPrompt = {});

  Engine::Task<bool> Init() override;
  Engine::Task<RateAppResult> PromptForRating() override;

 private:
  VersionSource rateAppVersion_;
  SoftPrompt softPrompt_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
