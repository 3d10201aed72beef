#pragma once

#include <string>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

class StartupContext;

// Settles the player's server matches before the home scene: activates
// pending invitations, releases due bot turns, gives up stale matches and
// schedules bot matches, in that order; then subscribes, in the background,
// to the presence of every opponent. Never times out: a slow service holds
// the loading screen.
class MatchPrefetchInitDependencyAction : public BaseDependencyAction {
 public:
  // The context only tells whether a restart ended the run while a pass was out.
  explicit MatchPrefetchInitDependencyAction(const StartupContext& context) : context_(context) {}
  Engine::Task<void> Execute() override;
  std::vector<StepClass> GetDependencies() const override;
  std::int32_t TimeOutSeconds() const override { return WaitsForPlayerTimeOutSeconds; }
  // The System text "prefetching_matches".
  std::string GetDescription() override;

 private:
  const StartupContext& context_;
};

}  // namespace Vevidu::Game
