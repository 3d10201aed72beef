#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/startup/DependencyExecutorBase.h"

namespace Vevidu::Game {

// Simulates a run for a loading screen: it never runs a step's work, it walks
// the steps through the graph with a fixed delay each (50 ms) and no
// time-outs. EndFakeLoad finishes the walk at once. Nothing is logged; only
// failures are counted. A run with no steps at all ends like a wiring error,
// delivered as a failure with a restart, at its first tick.
class FakeDependencyExecutor : public DependencyExecutorBase {
 public:
  static constexpr std::int32_t DefaultFakeMillisPerTask = 50;

  FakeDependencyExecutor();

  void OnCompleted(BaseDependencyAction& step) override;
  void OnFailed(BaseDependencyAction& step, const std::string& message, const std::string& headerKey,
                const std::string& bodyKey, PanicSolution solution) override;
  void Update() override;

  // Waits, then completes the simulated steps and starts every queued one
  // with no delay, prerequisites or not.
  Engine::Task<void> EndFakeLoad(std::int32_t delayMillis);

 private:
  Engine::Task<void> BeginAction(BaseDependencyAction& step);

  std::vector<BaseDependencyAction*> actionsInProgress_;
  std::int32_t fakeMillisPerTask_ = DefaultFakeMillisPerTask;
};

}  // namespace Vevidu::Game
