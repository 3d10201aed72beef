/*
 * Runs small graphs of scripted steps through the parallel, serial and simulated executors and
 * checks the start order, the single delivery and what is logged, traced and counted. A Graph owns
 * the executor and notes each start and progress call, while the fixture ties the UTC clock to the
 * engine loop so that one frame can carry a step past its time-out. Ticks are explicit calls to
 * Update, so a test decides what happens between two of them. Most tests use the parallel
 * executor; the wiring errors are checked on all three.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/startup/DependencyExecutor.h"
#include "app/startup/FakeDependencyExecutor.h"
#include "app/startup/ParallelDependencyExecutor.h"
#include "common/hub/testing/HubScope.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/Clock.h"
#include "engine/core/TestLogSink.h"
#include "engine/core/TestLoop.h"
#include "engine/device/Files.h"
#include "engine/scene/Assets.h"
#include "features/analytics/BugSnagManager.h"
#include "platform/crash/BugSnagManager.h"
#include "player/testing/FakeStats.h"
#include "services/trace/Trace.h"

namespace Vevidu::Game {
namespace {

// What a step does when it is started.
enum class OnStart { Wait, Complete, Fail, Throw };

// A step whose reaction is scripted per test; the tests tell steps apart by
// class, so each number is a class of its own.
class ScriptedStep : public BaseDependencyAction {
 public:
  // The list of starts is kept by reference, so all steps of a graph write to the same one and
  // their order can be compared.
  ScriptedStep(OnStart onStart, std::vector<StepClass> dependencies, std::int32_t timeOut,
               std::vector<std::string>& started)
      : onStart_(onStart), dependencies_(std::move(dependencies)), timeOut_(timeOut), started_(started) {}

  // Complete and Fail report to the executor from inside this call, before the code that started
  // the step gets control back. As this is a coroutine, the exception goes to its promise instead
  // of straight to the caller.
  Engine::Task<void> Execute() override {
    ++Executions;
    started_.push_back(ShortClassName());
    switch (onStart_) {
      case OnStart::Complete: OnComplete(); break;
      case OnStart::Fail: OnFailed("it failed", PanicSolution::AppDown); break;
      case OnStart::Throw: throw std::runtime_error("the disk went away");
      case OnStart::Wait: break;
    }
    co_return;
  }
  std::vector<StepClass> GetDependencies() const override { return dependencies_; }
  std::int32_t TimeOutSeconds() const override { return timeOut_; }

  // Lets the test of the simulated run prove that no step's work was executed.
  int Executions = 0;

 private:
  OnStart onStart_;
  std::vector<StepClass> dependencies_;
  std::int32_t timeOut_;
  std::vector<std::string>& started_;
};

// The number has no use except to make each instance a type of its own, with names such as
// "Step<1>" that the tests compare.
template <int N>
class Step : public ScriptedStep {
 public:
  using ScriptedStep::ScriptedStep;
};

using A = Step<1>;
using B = Step<2>;
using C = Step<3>;
using D = Step<4>;

// A graph under test: an executor, its steps by class and the run's results.
template <class Executor>
class Graph {
 public:
  // The reference is taken before the pointer moves into the executor. It stays valid because the
  // executor keeps its steps until it is destroyed, so tests can report completions and failures
  // through it later.
  template <class S>
  S& Add(OnStart onStart, std::vector<StepClass> dependencies = {},
         std::int32_t timeOut = BaseDependencyAction::DefaultTimeOutSeconds) {
    auto step = std::make_unique<S>(onStart, std::move(dependencies), timeOut, Started);
    auto& added = *step;
    executor.AddDependency(std::move(step));
    return added;
  }
  void Start() {
    // The callback holds this graph's address, so the graph must stay where it is after Start.
    task = executor.Execute([this](BaseDependencyAction& step, const DependencyExecutionResults& results) {
      Progress.push_back({step.ShortClassName(), results.PercentageComplete()});
    });
  }
  bool Delivered() const { return task.IsCompleted(); }
  const DependencyExecutionResults& Delivery() const { return task.Result(); }

  struct ProgressCall {
    std::string step;
    float percentage;
  };
  Executor executor;
  std::vector<std::string> Started;
  std::vector<ProgressCall> Progress;
  Engine::Task<DependencyExecutionResults> task;
};

class DependencyExecutorTest : public ::testing::Test {
 protected:
  DependencyExecutorTest() {
    // The device's UTC clock runs with the engine's real time, so frames move both.
    Engine::Clock::Main().SetUtcSource([] {
      const auto since = std::chrono::duration<double>(Engine::Clock::Main().RealtimeSinceStartupPrecise());
      return std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)) +
             std::chrono::duration_cast<std::chrono::system_clock::duration>(since);
    });
    ServiceLocator::SetStats(&stats);
    // The trace queue is static and shared by all tests, so it is emptied on both sides of each
    // one; lines left by another test would upset the counts.
    Services::Trace::Trace::Reset();
  }
  ~DependencyExecutorTest() override { Services::Trace::Trace::Reset(); }

  // The breadcrumbs queued so far that start with `prefix`.
  static std::vector<std::string> TraceLines(const std::string& prefix) {
    std::vector<std::string> lines;
    for (const auto& entry : Services::Trace::Trace::Queue()) {
      if (entry.Message.starts_with(prefix)) lines.push_back(entry.Message);
    }
    return lines;
  }

  // Only the kinds of the counts, in the order they were made, so that a whole run can be compared
  // in one line.
  std::vector<StatsAction> Counted() const {
    std::vector<StatsAction> actions;
    for (const auto& count : stats.Counts) actions.push_back(count.Action);
    return actions;
  }

  Engine::TestLoop loop;
  HubScope hubs;
  FakeStats stats;
  Engine::TestLogSink log;
};

TEST_F(DependencyExecutorTest, StepsStartOnePerTickInQueueOrderAsTheirPrerequisitesAllow) {
  struct Case {
    const char* name;
    std::function<void(Graph<ParallelDependencyExecutor>&)> build;
    // Each row is the full list of starts up to that tick, not only the new one, so a repeated row
    // means that nothing started.
    std::vector<std::vector<std::string>> startedAfterEachTick;
  };
  const std::vector<Case> cases = {
      {"independent steps start in add order, one per tick",
       [](auto& run) {
         run.template Add<A>(OnStart::Wait);
         run.template Add<B>(OnStart::Wait);
         run.template Add<C>(OnStart::Wait);
       },
       {{"Step<1>"}, {"Step<1>", "Step<2>"}, {"Step<1>", "Step<2>", "Step<3>"}}},
      {"a step waits for a running prerequisite while later ones start",
       [](auto& run) {
         run.template Add<A>(OnStart::Wait);
         // B is passed over while A runs, and the second tick takes C instead. On the third only B
         // is left and it still waits, so the list does not grow.
         run.template Add<B>(OnStart::Wait, {StepClassOf<A>()});
         run.template Add<C>(OnStart::Wait);
       },
       {{"Step<1>"}, {"Step<1>", "Step<3>"}, {"Step<1>", "Step<3>"}}},
      {"a completed prerequisite lets its dependant start on the next tick",
       [](auto& run) {
         // B is added first but needs A, so the first tick passes it over. A completes inside its
         // own start, which frees B for the second tick; B then does the same for C.
         run.template Add<B>(OnStart::Complete, {StepClassOf<A>()});
         run.template Add<A>(OnStart::Complete);
         run.template Add<C>(OnStart::Wait, {StepClassOf<A>(), StepClassOf<B>()});
       },
       {{"Step<1>"}, {"Step<1>", "Step<2>"}, {"Step<1>", "Step<2>", "Step<3>"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Graph<ParallelDependencyExecutor> run;
    c.build(run);
    run.Start();
    EXPECT_TRUE(run.Started.empty()) << "nothing starts inside Execute";
    for (const auto& expected : c.startedAfterEachTick) {
      run.executor.Update();
      EXPECT_EQ(run.Started, expected);
    }
  }
}

// The ticks start A, C and D, as B needs A. Once A completes, B could start but stays queued until
// the next tick, so the run must stay open even when C and D have finished and nothing is running.
TEST_F(DependencyExecutorTest, TheRunSucceedsWhenTheQueueAndTheRunningStepsAreBothEmpty) {
  Graph<ParallelDependencyExecutor> run;
  auto& a = run.Add<A>(OnStart::Wait);
  run.Add<B>(OnStart::Complete, {StepClassOf<A>()});
  run.Add<C>(OnStart::Wait);
  run.Add<D>(OnStart::Wait);
  run.Start();
  run.executor.Update();
  run.executor.Update();
  run.executor.Update();
  a.OnComplete();
  EXPECT_FALSE(run.Delivered()) << "B is still queued and C and D run";
  // One of the four requested steps has completed: 1 / 4.
  EXPECT_FLOAT_EQ(run.executor.Results().PercentageComplete(), 0.25F);
  // Index 0 is used twice on purpose: a completed step leaves the list, so the next running one
  // moves to the front.
  run.executor.ActionsInProgress()[0]->OnComplete();
  run.executor.ActionsInProgress()[0]->OnComplete();
  EXPECT_FALSE(run.Delivered());
  // B completes inside its own Execute, in the tick that starts it.
  run.executor.Update();
  ASSERT_TRUE(run.Delivered());
  const auto& results = run.Delivery();
  EXPECT_TRUE(results.ExecutionSucceeded);
  EXPECT_EQ(results.TasksRequested, 4);
  ASSERT_EQ(results.SuccessfulActions.size(), 4U);
  EXPECT_EQ(results.SuccessfulActions[0], &a);
  // Results are listed in order of completion, so B comes last although it was added second.
  EXPECT_EQ(results.SuccessfulActions[3]->ShortClassName(), "Step<2>");
  EXPECT_EQ(run.Progress.front().percentage, 0.0F);
  EXPECT_EQ(run.Progress.back().step, "Step<2>");
  // Progress is reported before the step runs, so the last call sees three of four completed and
  // 1.0 is not reported.
  EXPECT_FLOAT_EQ(run.Progress.back().percentage, 0.75F);
  EXPECT_EQ(log.Matching("Vevidu.Game.Step<1> completed after ").size(), 1U);
  const auto traced = TraceLines("Init Complete - ");
  ASSERT_EQ(traced.size(), 4U);
  EXPECT_TRUE(traced[0].starts_with("Init Complete - Vevidu.Game.Step<1> Took ")) << traced[0];
  EXPECT_TRUE(traced[0].ends_with(" ms ")) << "the line ends with a blank: " << traced[0];
  EXPECT_TRUE(traced[3].starts_with("Init Complete - Vevidu.Game.Step<2> Took ")) << traced[3];
  EXPECT_EQ(Counted(), std::vector<StatsAction>(4, StatsAction::load_step_complete));
}

TEST_F(DependencyExecutorTest, AStepTimesOutOnlyWhenStrictlyOverItsTimeOut) {
  struct Case {
    const char* name;
    std::int32_t timeOut;
    // Time between the tick that starts A and the tick that checks it, passed in a single frame.
    double secondsRunning;
    bool failed;
  };
  const std::vector<Case> cases = {
      {"exactly at the default time-out", BaseDependencyAction::DefaultTimeOutSeconds, 30.0, false},
      {"a frame past the default time-out", BaseDependencyAction::DefaultTimeOutSeconds, 30.0 + 1.0 / 60, true},
      {"a short time-out", 2, 2.5, true},
      {"a step that waits for the player, after a year", BaseDependencyAction::WaitsForPlayerTimeOutSeconds,
       365.0 * 86400, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Graph<ParallelDependencyExecutor> run;
    run.Add<A>(OnStart::Wait, {}, c.timeOut);
    run.Add<B>(OnStart::Wait);
    run.Start();
    // Starts A only. The second tick first looks at A's time and then, if A may go on, starts B,
    // so B's presence shows which way the tick went.
    run.executor.Update();
    loop.Frame(c.secondsRunning);
    run.executor.Update();
    EXPECT_EQ(run.Delivered(), c.failed);
    if (c.failed) {
      const auto& results = run.Delivery();
      EXPECT_FALSE(results.ExecutionSucceeded);
      EXPECT_EQ(results.FailureMessage, "Step<1>_name timed out");
      EXPECT_EQ(results.FailureHeader, "load step failed");
      EXPECT_EQ(results.FailureBody, "An error occurred while loading, please try again");
      EXPECT_EQ(results.FailurePanicSolution, PanicSolution::Restart);
      EXPECT_EQ(run.Started, std::vector<std::string>{"Step<1>"}) << "no step starts in a tick that failed one";
    } else {
      EXPECT_EQ(run.Started, (std::vector<std::string>{"Step<1>", "Step<2>"}));
    }
  }
}

// A fails inside the first tick and ends the run before B was started. B's later failure and A's
// late completion still reach the executor, and the test separates what they may change, the logs,
// counts and recorded completions, from the delivered failure, which must stay the first one.
TEST_F(DependencyExecutorTest, OnlyTheFirstFailureIsDeliveredAndLaterReportsAreStillLoggedAndCounted) {
  Graph<ParallelDependencyExecutor> run;
  auto& a = run.Add<A>(OnStart::Fail);
  auto& b = run.Add<B>(OnStart::Wait);
  run.Start();
  run.executor.Update();
  ASSERT_TRUE(run.Delivered());
  run.executor.Update();
  EXPECT_EQ(run.Started, std::vector<std::string>{"Step<1>"}) << "nothing starts after the run ended";
  b.OnFailed("a later failure", PanicSolution::Update);
  a.OnComplete();

  const auto& results = run.Delivery();
  EXPECT_FALSE(results.ExecutionSucceeded);
  EXPECT_EQ(results.FirstFailedAction, &a);
  EXPECT_EQ(results.FailureMessage, "it failed");
  // The step gave only a message and a solution; the header comes from its class name.
  EXPECT_EQ(results.FailureHeader, "Step<1> load step failed");
  EXPECT_EQ(results.FailurePanicSolution, PanicSolution::AppDown);
  EXPECT_EQ(run.executor.Results().SuccessfulActions, std::vector<BaseDependencyAction*>{&a})
      << "a completion after the end is still recorded";
  EXPECT_EQ(log.Matching("Vevidu.Game.Step<2> Failed a later failure").size(), 1U);
  EXPECT_EQ(TraceLines("Init FAILED - "),
            (std::vector<std::string>{"Init FAILED - Vevidu.Game.Step<1> - it failed",
                                      "Init FAILED - Vevidu.Game.Step<2> - a later failure"}))
      << "a failure after the end is traced too";
  EXPECT_EQ(TraceLines("Init Complete - ").size(), 1U);
  // In the order of the reports: A's failure, B's failure, then A's completion.
  EXPECT_EQ(Counted(), (std::vector<StatsAction>{StatsAction::load_step_failed, StatsAction::load_step_failed,
                                                 StatsAction::load_step_complete}));
  EXPECT_EQ(std::get<std::string>(stats.Counts[1].Properties.at(StatsProp::action)), "Vevidu.Game.Step<2>");
}

TEST_F(DependencyExecutorTest, AFailureAfterASuccessfulRunChangesNothingDelivered) {
  Graph<ParallelDependencyExecutor> run;
  auto& a = run.Add<A>(OnStart::Complete);
  run.Start();
  run.executor.Update();
  ASSERT_TRUE(run.Delivered());
  // Reported after the only step completed and the run was delivered. Neither the task's results
  // nor the executor's own may turn into a failure, yet the report is still counted.
  a.OnFailed("background work failed", PanicSolution::Restart);
  EXPECT_TRUE(run.Delivery().ExecutionSucceeded);
  EXPECT_TRUE(run.executor.Results().ExecutionSucceeded);
  EXPECT_EQ(Counted().back(), StatsAction::load_step_failed);
}

// The exception's text becomes both the body and the message, and the header differs from that of
// a failure the step reports itself. The failure arrives in the same tick, without waiting for the
// time-out.
TEST_F(DependencyExecutorTest, AnErrorThrownByExecuteFailsTheStepWithItsClassName) {
  Graph<ParallelDependencyExecutor> run;
  auto& a = run.Add<A>(OnStart::Throw);
  run.Start();
  run.executor.Update();
  ASSERT_TRUE(run.Delivered());
  const auto& results = run.Delivery();
  EXPECT_EQ(results.FirstFailedAction, &a);
  EXPECT_EQ(results.FailureHeader, "Step<1> Failed");
  EXPECT_EQ(results.FailureBody, "the disk went away");
  EXPECT_EQ(results.FailureMessage, "the disk went away");
  EXPECT_EQ(results.FailurePanicSolution, PanicSolution::Restart);
  EXPECT_EQ(log.Matching("Dependency action Step<1> threw an exception std::runtime_error: the disk went away").size(),
            1U);
}

// A graph no tick can finish is delivered as a failure with a restart, so
// the loading screen ends instead of waiting for ever.
TEST_F(DependencyExecutorTest, AWiringErrorEndsAsADeliveredFailureInEveryExecutor) {
  struct Case {
    const char* name;
    // Takes a function that adds steps instead of a graph, because each executor makes the graph a
    // different type and one description must serve all three.
    std::function<void(std::function<void(OnStart, std::vector<StepClass>, int)>)> build;
  };
  // Adds step number N (1 to 3) of the graph.
  const std::vector<Case> cases = {
      {"an empty graph", [](auto) {}},
      {"a prerequisite that is not in the graph", [](auto add) { add(OnStart::Complete, {StepClassOf<D>()}, 1); }},
      {"a cycle",
       [](auto add) {
         add(OnStart::Complete, {StepClassOf<B>()}, 1);
         add(OnStart::Complete, {StepClassOf<A>()}, 2);
       }},
  };
  // Generic over the graph's type. The failed ASSERT_TRUE would leave only this lambda, so the
  // remaining executors and cases still run.
  const auto check = [this](auto& run, const char* executor) {
    SCOPED_TRACE(executor);
    run.Start();
    run.executor.Update();
    loop.Frame(0.1);
    run.executor.Update();
    ASSERT_TRUE(run.Delivered());
    const auto& results = run.Delivery();
    EXPECT_FALSE(results.ExecutionSucceeded);
    EXPECT_EQ(results.FirstFailedAction, nullptr);
    EXPECT_EQ(results.FailureMessage, "Failed to find a new action to execute");
    EXPECT_EQ(results.FailurePanicSolution, PanicSolution::Restart);
    EXPECT_FALSE(
        log.Matching("Failed to find a new action to execute, likely an error with wiring of actions").empty());
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto builder = [&c](auto& run) {
      c.build([&run](OnStart onStart, std::vector<StepClass> dependencies, int n) {
        // Turns the step number into a class: 1 adds A, any other number used here adds B.
        if (n == 1) {
          run.template Add<A>(onStart, std::move(dependencies));
        } else {
          run.template Add<B>(onStart, std::move(dependencies));
        }
      });
    };
    Graph<ParallelDependencyExecutor> parallel;
    builder(parallel);
    check(parallel, "parallel");
    Graph<DependencyExecutor> serial;
    builder(serial);
    check(serial, "serial");
    Graph<FakeDependencyExecutor> fake;
    builder(fake);
    check(fake, "simulated");
  }
}

// Every step is scripted to fail, so a single real Execute would show up as a failed run.
TEST_F(DependencyExecutorTest, TheSimulatedRunWalksTheGraphWithoutRunningAnyStep) {
  Graph<FakeDependencyExecutor> run;
  auto& a = run.Add<A>(OnStart::Fail);
  auto& b = run.Add<B>(OnStart::Fail);
  auto& c = run.Add<C>(OnStart::Fail);
  run.Start();
  run.executor.Update();
  run.executor.Update();
  EXPECT_EQ(run.Progress.size(), 2U) << "one step starts per tick";
  // The first two steps started at time 0, so at 49 ms neither is done and at 51 ms both are. They
  // complete as the loop moves on, without another Update; the third step starts only after that
  // and needs its own 50 ms.
  loop.Frame(0.049);
  EXPECT_TRUE(run.executor.Results().SuccessfulActions.empty());
  loop.Frame(0.002);
  EXPECT_EQ(run.executor.Results().SuccessfulActions.size(), 2U) << "each completes 50 ms after it started";
  run.executor.Update();
  loop.Frame(0.051);
  ASSERT_TRUE(run.Delivered());
  EXPECT_TRUE(run.Delivery().ExecutionSucceeded);
  EXPECT_EQ(run.Delivery().SuccessfulActions, (std::vector<BaseDependencyAction*>{&a, &b, &c}));
  EXPECT_EQ(a.Executions + b.Executions + c.Executions, 0);
  EXPECT_TRUE(log.Matching("completed after").empty()) << "the simulation logs nothing";
  a.OnComplete();
  EXPECT_EQ(run.executor.Results().SuccessfulActions.size(), 3U) << "a late completion is ignored";
}

// Only A has been started when the load is cut short. B and C are still waiting, yet all three
// must be listed as completed and the run must succeed.
TEST_F(DependencyExecutorTest, EndFakeLoadFinishesTheSimulationWhateverThePrerequisites) {
  Graph<FakeDependencyExecutor> run;
  run.Add<A>(OnStart::Wait);
  run.Add<B>(OnStart::Wait, {StepClassOf<A>()});
  run.Add<C>(OnStart::Wait, {StepClassOf<B>()});
  run.Start();
  run.executor.Update();
  // With 0 the returned task is already complete, so no frame is needed before the checks.
  const auto ending = run.executor.EndFakeLoad(0);
  ASSERT_TRUE(ending.IsCompleted());
  ASSERT_TRUE(run.Delivered());
  EXPECT_TRUE(run.Delivery().ExecutionSucceeded);
  ASSERT_EQ(run.Delivery().SuccessfulActions.size(), 3U);
  EXPECT_EQ(run.Delivery().SuccessfulActions[0]->ShortClassName(), "Step<1>");
}

// The failure is delivered and counted like a real one, but the error line that the other
// executors write must be missing.
TEST_F(DependencyExecutorTest, TheSimulatedRunOnlyCountsAFailure) {
  Graph<FakeDependencyExecutor> run;
  auto& a = run.Add<A>(OnStart::Wait);
  run.Start();
  run.executor.Update();
  a.OnFailed("simulated", PanicSolution::Restart);
  ASSERT_TRUE(run.Delivered());
  EXPECT_EQ(run.Delivery().FailureHeader, "Step<1> load step failed");
  EXPECT_EQ(Counted(), std::vector<StatsAction>{StatsAction::load_step_failed});
  EXPECT_TRUE(log.Matching("Failed simulated").empty());
}

TEST_F(DependencyExecutorTest, TheSerialExecutorRunsOneStepAtATime) {
  Graph<DependencyExecutor> run;
  auto& a = run.Add<A>(OnStart::Wait);
  // C has no prerequisite and B completes at once, so only the rule of one step at a time can hold
  // C back on the second tick.
  run.Add<C>(OnStart::Wait);
  run.Add<B>(OnStart::Complete, {StepClassOf<A>()});
  run.Start();
  run.executor.Update();
  run.executor.Update();
  EXPECT_EQ(run.Started, std::vector<std::string>{"Step<1>"}) << "C waits although it could run";
  a.OnComplete();
  run.executor.Update();
  EXPECT_EQ(run.Started, (std::vector<std::string>{"Step<1>", "Step<3>"}));
  // C started in the tick just before, so its time runs from here: 30 s is still allowed, 30.01 s
  // is not. B could run by now but stays queued, because the tick that fails C ends the run.
  loop.Frame(30.0);
  run.executor.Update();
  EXPECT_FALSE(run.Delivered()) << "exactly at its time-out";
  loop.Frame(0.01);
  run.executor.Update();
  ASSERT_TRUE(run.Delivered());
  EXPECT_EQ(run.Delivery().FailureMessage, "Step<3>_name timed out");
  EXPECT_EQ(run.Started.size(), 2U);
}

TEST_F(DependencyExecutorTest, TheSerialExecutorSucceedsWithTheLastCompletionAndLeavesBreadcrumbs) {
  Common::TempDirectory dir;
  // Writes to a file in the temporary directory, which the test reads back at the end to see the
  // breadcrumbs.
  Platform::Crash::BugSnagManager sdk(dir.Path() / "breadcrumbs.txt");
  const std::string enabled = R"({"BugSnag": {"Enabled": true, "ApiToken": "test-key"}})";
  Engine::Assets::Main().Register(BugSnagManager::ConfigurationResource,
                                  std::make_shared<Engine::TextAsset>(Engine::TextAsset{
                                      "", std::vector<std::uint8_t>(enabled.begin(), enabled.end())}));
  BugSnagManager crash(sdk, {});
  ASSERT_TRUE(crash.Init());
  // The executor finds the crash reporter through the locator; without one it starts steps but
  // leaves no breadcrumbs.
  ServiceLocator::SetBugSnag(&crash);
  Graph<DependencyExecutor> run;
  run.Add<A>(OnStart::Complete);
  run.Add<B>(OnStart::Complete, {StepClassOf<A>()});
  run.Start();
  run.executor.Update();
  // A completed within the first tick, but B is still queued. The second tick starts B, and its
  // completion empties the queue and ends the run within that same tick.
  EXPECT_FALSE(run.Delivered());
  run.executor.Update();
  ASSERT_TRUE(run.Delivered());
  EXPECT_TRUE(run.Delivery().ExecutionSucceeded);
  EXPECT_EQ(run.Delivery().SuccessfulActions.size(), 2U);
  // One breadcrumb per start, in start order; completions add none.
  EXPECT_EQ(Engine::Files::ReadAllText(sdk.File()),
            "Crash reporter initialized\nBreadcrumb: Vevidu.Game.Step<1>\nBreadcrumb: Vevidu.Game.Step<2>\n");
  // The reporter is a local of this test and the registered asset is global, so both are taken
  // back before later tests could reach them.
  ServiceLocator::SetBugSnag(nullptr);
  Engine::Assets::Main().Reset();
}

}  // namespace
}  // namespace Vevidu::Game
