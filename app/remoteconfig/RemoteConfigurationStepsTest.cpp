/*
 * Runs the remote-configuration and app platform steps through a real ParallelDependencyExecutor
 * with their prerequisites cut away. Execute starts a run, Pump alternates the executor's update
 * with a frame of the loop, and the test then reads the run's result. Each pass has a context and
 * an executor of its own, while the stats, the log and the loop belong to the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/core/StartupContext.h"
#include "app/remoteconfig/FirebaseInitDependencyAction.h"
#include "app/remoteconfig/RemoteConfigurationInitDependencyAction.h"
#include "app/remoteconfig/RemoteConfigurationManager.h"
#include "app/startup/ParallelDependencyExecutor.h"
#include "common/hub/testing/HubScope.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/TestLogSink.h"
#include "engine/core/TestLoop.h"
#include "features/analytics/AnalyticsManager.h"
#include "platform/appplatform/FirebaseAnalyticsProvider.h"
#include "platform/appplatform/FirebaseApp.h"
#include "platform/appplatform/FirebaseRemoteConfig.h"
#include "player/testing/FakeStats.h"

namespace Vevidu::Game {
namespace {

// The remote-configuration step on its own: its real prerequisites are
// other tests' business.
class LoneRemoteStep : public RemoteConfigurationInitDependencyAction {
 public:
  using RemoteConfigurationInitDependencyAction::RemoteConfigurationInitDependencyAction;
  // With no dependencies named, the executor can start the step in a run that lacks its usual
  // prerequisites.
  std::vector<StepClass> GetDependencies() const override { return {}; }
};

// A later step of the same run that completes when the test says.
class LaterStep : public BaseDependencyAction {
 public:
  // Returns without completing the step, so the run stays open until Finish calls OnComplete.
  Engine::Task<void> Execute() override { co_return; }
  std::vector<StepClass> GetDependencies() const override { return {StepClassOf<LoneRemoteStep>()}; }
  void Finish() { OnComplete(); }
};

class LoneFirebaseStep : public FirebaseInitDependencyAction {
 public:
  using FirebaseInitDependencyAction::FirebaseInitDependencyAction;
  std::vector<StepClass> GetDependencies() const override { return {}; }
};

class RemoteConfigurationStepsTest : public ::testing::Test {
 protected:
  RemoteConfigurationStepsTest() { ServiceLocator::SetStats(&stats); }

  // A test pumps after each change it makes, so that the executor and the loop take it up before
  // the result is read.
  void Pump(ParallelDependencyExecutor& executor, int frames = 5) {
    for (int i = 0; i < frames; ++i) {
      executor.Update();
      loop.Frame(0.05);
    }
  }
  bool CountedFailure() const {
    return std::any_of(stats.Counts.begin(), stats.Counts.end(),
                       [](const auto& count) { return count.Action == StatsAction::load_step_failed; });
  }

  Engine::TestLoop loop;
  HubScope hubs;
  FakeStats stats;
  Engine::TestLogSink log;
  Common::HttpRequestManager requests;
  Platform::AppPlatform::FirebaseRemoteConfig sdk;
};

TEST_F(RemoteConfigurationStepsTest, ALateFalseEndsTheRunOnlyWhileItStillRuns) {
  for (const bool laterStepDone : {false, true}) {
    SCOPED_TRACE(laterStepDone ? "after the run" : "while the run goes on");
    // The stats outlive a pass; without this, the failure counted in the first would satisfy the
    // check in the second.
    stats.Counts.clear();
    // Each boot has a context of its own: a torn-down one ends its steps' waits.
    StartupContext run{requests};
    // Takes the place of the manager's own loading, so the test picks both the moment and the
    // value of the answer.
    Engine::Promise<bool> answer;
    ParallelDependencyExecutor executor;
    auto remote =
        std::make_unique<LoneRemoteStep>(run, sdk, [&answer](RemoteConfigurationManager&) { return answer.GetTask(); });
    auto later = std::make_unique<LaterStep>();
    // Kept before the move, as the executor owns the step afterwards.
    auto* laterStep = later.get();
    executor.AddDependency(std::move(remote));
    executor.AddDependency(std::move(later));
    const auto result = executor.Execute({});
    Pump(executor);
    ASSERT_NE(run.RemoteConfiguration, nullptr) << "the step completed at once with its managers made";
    ASSERT_NE(run.GlobalExperiments, nullptr);
    // The later step is still open, so the run goes on although the remote step is done.
    ASSERT_FALSE(result.IsCompleted());
    if (laterStepDone) {
      laterStep->Finish();
      Pump(executor);
      ASSERT_TRUE(result.IsCompleted());
      ASSERT_TRUE(result.Result().ExecutionSucceeded);
    }
    // The answer comes after the step has completed. While the run is open, false fails it and
    // asks for a restart; once the run has succeeded, that result stands and the failure is just
    // logged and counted.
    answer.SetResult(false);
    Pump(executor);
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result().ExecutionSucceeded, laterStepDone);
    if (!laterStepDone) {
      EXPECT_EQ(result.Result().FailureMessage, "Failed to initialize remote configuration");
      EXPECT_EQ(result.Result().FailurePanicSolution, PanicSolution::Restart);
    }
    EXPECT_TRUE(CountedFailure()) << "logged and counted either way";
  }
}

TEST_F(RemoteConfigurationStepsTest, TheAppPlatformStepNeedsItsDependenciesAvailable) {
  for (const auto status : {Platform::AppPlatform::DependencyStatus::Available,
                            Platform::AppPlatform::DependencyStatus::UnavailableMissing}) {
    StartupContext boot{requests};
    Platform::AppPlatform::FirebaseApp app;
    Platform::AppPlatform::FirebaseAnalyticsProvider analyticsSdk;
    AnalyticsManager analytics({});
    ServiceLocator::SetAnalytics(&analytics);
    app.SetDependencyStatus(status);
    ParallelDependencyExecutor executor;
    executor.AddDependency(std::make_unique<LoneFirebaseStep>(boot, app, analyticsSdk));
    const auto run = executor.Execute({});
    Pump(executor);
    ASSERT_TRUE(run.IsCompleted());
    const bool available = status == Platform::AppPlatform::DependencyStatus::Available;
    EXPECT_EQ(run.Result().ExecutionSucceeded, available);
    // Checked for both statuses: token registration is off after a successful step too.
    EXPECT_FALSE(app.TokenRegistrationOnInitEnabled());
    EXPECT_EQ(analytics.ProviderCount(), available ? 1U : 0U);
    if (available) {
      EXPECT_EQ(boot.Firebase, &app);
      AnalyticsProperties none;
      // Sent through the analytics manager and looked for at the SDK, so the provider added by the
      // step must join the two.
      analytics.Count("game_started", none);
      ASSERT_EQ(analyticsSdk.Events().size(), 1U) << "the back end works over the SDK given";
      EXPECT_EQ(analyticsSdk.Events()[0].Name, "game_started");
      // A later boot (a context of its own) finds the back end in place and adds none.
      boot.TearDown();
      StartupContext later{requests};
      ParallelDependencyExecutor again;
      again.AddDependency(std::make_unique<LoneFirebaseStep>(later, app, analyticsSdk));
      const auto rerun = again.Execute({});
      Pump(again);
      ASSERT_TRUE(rerun.IsCompleted());
      // The analytics manager is the same as in the first boot, so a second provider would show
      // here as a count of 2.
      EXPECT_EQ(analytics.ProviderCount(), 1U);
    } else {
      EXPECT_EQ(run.Result().FailureMessage, "Could not resolve all Firebase dependencies: UnavailableMissing");
    }
    boot.TearDown();
    // The locator was given a pointer to this pass's analytics, so it is cleared before that
    // object goes out of scope.
    ServiceLocator::SetAnalytics(nullptr);
  }
}

}  // namespace
}  // namespace Vevidu::Game
