/*
 * Runs the store step in the parallel executor and checks that it finishes before the store
 * answers, whatever that answer turns out to be. The tests advance time by hand in frames of 0.05
 * seconds, so each check falls at a known point of the store's delay. One subclass strips the
 * step's prerequisites, and a second step behind it shows that the graph moves on.
 */
#include "app/core/IAPInitDependencyAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/startup/ParallelDependencyExecutor.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "engine/core/TestLoop.h"
#include "features/store/testing/StoreTestBed.h"

namespace Vevidu::Game {
namespace {

using Platform::Store::StoreInitAnswer;

// The store step on its own: its real prerequisites are other tests' business.
class LoneIapStep : public IAPInitDependencyAction {
 public:
  // With no prerequisites the executor can start the step without the content and player steps in
  // the graph.
  std::vector<StepClass> GetDependencies() const override { return {}; }
};

// The step after it in the boot (the social step waits for it).
class NextStep : public BaseDependencyAction {
 public:
  Engine::Task<void> Execute() override {
    OnComplete();
    co_return;
  }
  // Names the subclass that is added to the executor, not its base, so that the dependency refers
  // to a step in the graph.
  std::vector<StepClass> GetDependencies() const override { return {StepClassOf<LoneIapStep>()}; }
};

TEST(IAPInitDependencyActionTest, TheStepCompletesAtOnceHoweverTheStoreAnswersAndAFailureIsOnlyAnAnswer) {
  struct Case {
    const char* name;
    StoreInitAnswer answer;
    bool ready;
    std::optional<bool> loaded;  // the init task's answer; none while the store is silent
  };
  const Case cases[] = {
      {"completes", StoreInitAnswer::Completes, true, true},
      {"fails", StoreInitAnswer::Fails, false, false},
      {"never answers", StoreInitAnswer::Never, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreTestBed store([&c](Platform::Store::StandInStoreSettings& settings) {
      // Longer than the first four frames and shorter than the whole test, so the answer falls
      // between the two groups of checks.
      settings.initDelaySeconds = 2;
      settings.initAnswer = c.answer;
    });
    std::vector<std::string> uncaught;
    // Collects exceptions that nobody handled. The failing store must leave this list empty: its
    // failure has to arrive as a false answer.
    Engine::Dispatcher::Main().SetUncaughtHandler([&uncaught](std::exception_ptr fault) {
      try {
        std::rethrow_exception(fault);
      } catch (const std::exception& error) {
        uncaught.emplace_back(error.what());
      }
    });

    ParallelDependencyExecutor executor;
    executor.AddDependency(std::make_unique<LoneIapStep>());
    executor.AddDependency(std::make_unique<NextStep>());
    const auto run = executor.Execute({});
    // Four frames make 0.2 seconds, well short of the 2 second delay, so a run completed by then
    // cannot have waited for the store.
    for (int i = 0; i < 4; ++i) {
      executor.Update();
      store.Frame(0.05);
    }
    // ASSERT stops here because the next line reads the result of the run, which must be complete.
    ASSERT_TRUE(run.IsCompleted()) << "done before the store answers";
    EXPECT_TRUE(run.Result().ExecutionSucceeded);
    EXPECT_FALSE(store.Manager->HasCompletedLoading());

    const auto shared = store.Manager->Init();  // shares the initialisation under way
    // Sixty more frames add 3 seconds, 3.2 in all, so a store that answers has done so and the
    // silent one is still open.
    for (int i = 0; i < 60; ++i) store.Frame(0.05);
    const auto& calls = store.Store->Calls();
    // Init was called twice, by the step and by the test, yet the store must see one call.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Initialize"), 1);
    EXPECT_EQ(store.Manager->HasCompletedLoading(), c.ready);
    // The result is read only from a completed task. A failing store gives false and a silent one
    // gives no value, and the comparison keeps the two apart.
    EXPECT_EQ(shared.IsCompleted() ? std::optional<bool>(shared.Result()) : std::nullopt, c.loaded);
    EXPECT_TRUE(uncaught.empty());
  }
}

// No store test bed is made here, so the step takes its logging branch and must still succeed.
TEST(IAPInitDependencyActionTest, WithoutAStoreManagerTheStepStillCompletes) {
  Engine::TestLoop loop;
  HubScope hubs;
  ParallelDependencyExecutor executor;
  executor.AddDependency(std::make_unique<LoneIapStep>());
  const auto run = executor.Execute({});
  executor.Update();
  loop.Frame(0.05);
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_TRUE(run.Result().ExecutionSucceeded);
}

}  // namespace
}  // namespace Vevidu::Game
