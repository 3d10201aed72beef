/*
 * Boots the first two startup steps against temporary files and fake statistics, then checks what
 * a boot leaves in the process-wide hubs and what a teardown takes out of them. The fixture owns
 * one AppServices, and its Boot helper runs both steps through a fresh executor, pumping frames
 * until the run ends. Because the hubs, the data path and the scheduler are shared by the whole
 * process, the fixture sets them before each test and resets them after it. A separate test drives
 * the crash reporter's breadcrumb file directly, without a boot.
 */
#include "app/core/AppServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/assets/IS3Manager.h"
#include "app/core/BootstrapDependencyAction.h"
#include "app/core/EngineInitDependencyAction.h"
#include "app/startup/ParallelDependencyExecutor.h"
#include "app/time/TimeManager.h"
#include "common/IUpdateable.h"
#include "common/UpdateManager.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "common/testing/AddressSanitizer.h"
#include "common/testing/TempDirectory.h"
#include "common/text/Loc.h"
#include "engine/core/TestLogSink.h"
#include "engine/core/TestLoop.h"
#include "engine/device/App.h"
#include "engine/device/Files.h"
#include "game/player/player.pb.h"
#include "platform/crash/BugSnagManager.h"
#include "player/testing/FakeStats.h"
#include "schema/game/events/ViewEventBus.h"

namespace Vevidu::Game {
namespace {

// Counts the view events of the boot it subscribed to.
struct Listener {
  void OnTimeOffset(const game::ViewEvent& /*event*/) { ++Heard; }
  int Heard = 0;
};

// Counts the frames the update scheduler gave it.
struct Ticker : Common::IUpdateable {
  void Update() override { ++Ticks; }
  float UpdateFrequencySeconds() const override { return 0; }
  int Ticks = 0;
};

// Members are destroyed in reverse order of declaration, so the hubs, the directory and the fake
// statistics outlive the services and the executor that use them. Keep `services` below them when
// adding a member.
class AppServicesTest : public ::testing::Test {
 protected:
  AppServicesTest() {
    Engine::Files::SetPersistentDataPath(dir.Path());
    ServiceLocator::SetStats(&stats);
    // Process-wide flag, so an earlier test's boot may have changed it. It is set here and not in
    // Boot, which lets a test that boots twice see the second boot as a later one.
    BootstrapDependencyAction::SetIsInitialAppLoad(true);
  }
  ~AppServicesTest() override {
    // The services go first, while the statistics, log and directory they may still use are alive;
    // the process-wide values are reset only afterwards.
    services.reset();
    Common::UpdateManager::DestroyInstance();
    Engine::Files::SetPersistentDataPath({});
    Engine::App::Reset();
  }

  // Boots the graph of the first two steps and ticks it until it ends.
  DependencyExecutionResults Boot(std::unique_ptr<BootstrapDependencyAction> bootstrap = nullptr) {
    // Kept in the fixture, not in a local, so that a test can still read the executor's results
    // after Boot returns. A second boot replaces it.
    executor = std::make_unique<ParallelDependencyExecutor>();
    executor->AddDependency(bootstrap ? std::move(bootstrap) : std::make_unique<BootstrapDependencyAction>(*services));
    executor->AddDependency(std::make_unique<EngineInitDependencyAction>());
    auto run = executor->Execute({});
    // The limit of ten frames turns a boot that never ends into a failed expectation instead of a
    // hang.
    for (int frame = 0; frame < 10 && !run.IsCompleted(); ++frame) {
      executor->Update();
      loop.Frame();
    }
    EXPECT_TRUE(run.IsCompleted());
    return run.Result();
  }
  int Counted(StatsAction action) const {
    return static_cast<int>(std::count_if(stats.Counts.begin(), stats.Counts.end(),
                                          [action](const auto& count) { return count.Action == action; }));
  }

  Engine::TestLoop loop;
  HubScope hubs;
  Common::TempDirectory dir;
  FakeStats stats;
  Engine::TestLogSink log;
  // Made before the constructor's body runs, so before the data path and the statistics are set;
  // both are in place by the time a test calls Boot.
  std::unique_ptr<AppServices> services = std::make_unique<AppServices>();
  std::unique_ptr<ParallelDependencyExecutor> executor;
};

TEST_F(AppServicesTest, TheFirstTwoStepsBootAndFillTheHubs) {
  // Being offline must not fail the boot: both steps still succeed, and the only trace checked is
  // one log line.
  Engine::App::SetReachability(Engine::NetworkReachability::NotReachable);
  const auto results = Boot();
  EXPECT_TRUE(results.ExecutionSucceeded) << results.FailureMessage;
  EXPECT_EQ(results.SuccessfulActions.size(), 2U);
  EXPECT_NE(ServiceLocator::Time(), nullptr);
  EXPECT_NE(ServiceLocator::ViewEvents(), nullptr);
  EXPECT_NE(ServiceLocator::Assets(), nullptr);
  EXPECT_NE(ServiceLocator::S3Manager(), nullptr);
  EXPECT_NE(ServiceLocator::Requirements(), nullptr);
  EXPECT_NE(ServiceLocator::GameLeaderboard(), nullptr);
  EXPECT_NE(ServiceLocator::Admin(), nullptr) << "the admin command runs in every boot";
  EXPECT_NE(ServiceLocator::PickPrize(), nullptr);
  EXPECT_NE(ServiceLocator::RaceMode(), nullptr);
  EXPECT_NE(ServiceLocator::RankingChallenge(), nullptr);
  EXPECT_EQ(ServiceLocator::LevelData(), nullptr) << "the word levels' data stay dormant";
  EXPECT_NE(Common::Loc::Localizer(), nullptr);
  ASSERT_NE(ServiceLocator::BugSnag(), nullptr);
  EXPECT_EQ(Counted(StatsAction::application_start), 1);
  EXPECT_EQ(log.Matching("Failed to reach internet during init NotReachable").size(), 1U);
  EXPECT_TRUE(ServiceLocator::SimulationManager() == nullptr) << "managers not built yet leave their slot empty";
  // Found under the temporary directory, which shows that the reporter writes below the data path
  // the fixture set.
  const auto breadcrumbs = Engine::Files::ReadAllText(dir.Path() / Platform::Crash::BugSnagManager::BreadcrumbFile);
  ASSERT_TRUE(breadcrumbs.has_value());
  EXPECT_NE(breadcrumbs->find("Crash reporter initialized"), std::string::npos);
}

TEST_F(AppServicesTest, AfterTearDownNothingOfTheFirstBootIsReachableAndNoneOfItsSubscriptionsFires) {
  ASSERT_TRUE(Boot().ExecutionSucceeded);
  game::Player record;
  HubScope::StandInPlayer(nullptr, &record);
  GameState::SetGameAccount(GameAccount{7});
  Listener first;
  auto* firstBus = ServiceLocator::ViewEvents();
  firstBus->Subscribe(ViewEventCase::kTimeOffset, ViewEventCallback(&first, &Listener::OnTimeOffset));
  Ticker ticker;
  Common::UpdateManager::Instance().Register(&ticker);
  // Kept as plain addresses for comparison only, since the objects are gone after the teardown.
  // The order must match `secondManagers`, as the loop compares the two by index.
  const std::vector<const void*> firstManagers = {ServiceLocator::Time(), firstBus, ServiceLocator::Assets(),
                                                  ServiceLocator::S3Manager(), Common::Loc::Localizer()};

  services->TearDown();
  services->TearDown();  // a restart, then the frame loop's object going: the second does nothing
  EXPECT_EQ(ServiceLocator::Time(), nullptr);
  EXPECT_EQ(ServiceLocator::ViewEvents(), nullptr);
  EXPECT_EQ(ServiceLocator::Assets(), nullptr);
  EXPECT_EQ(ServiceLocator::S3Manager(), nullptr);
  EXPECT_EQ(ServiceLocator::PickPrize(), nullptr);
  EXPECT_EQ(ServiceLocator::RaceMode(), nullptr);
  EXPECT_EQ(ServiceLocator::RankingChallenge(), nullptr);
  EXPECT_EQ(ServiceLocator::BugSnag(), nullptr);
  EXPECT_EQ(Common::Loc::Localizer(), nullptr);
  EXPECT_EQ(GameState::PlayerRecord(), nullptr);
  EXPECT_FALSE(GameState::GameAccount().has_value());
  EXPECT_NE(ServiceLocator::Requirements(), nullptr) << "the process's defaults are put back";
  loop.Frame();
  Common::UpdateManager::Instance().Update();
  EXPECT_EQ(ticker.Ticks, 0) << "the first boot's scheduler went with it";

  ASSERT_TRUE(Boot().ExecutionSucceeded);
  const std::vector<const void*> secondManagers = {ServiceLocator::Time(), ServiceLocator::ViewEvents(),
                                                   ServiceLocator::Assets(), ServiceLocator::S3Manager(),
                                                   Common::Loc::Localizer()};
  for (std::size_t i = 0; i < firstManagers.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(secondManagers[i], nullptr);
    // An allocator may hand a freed address out again, so a new manager at an old address proves
    // nothing unless freed memory is held back.
    if (Common::FreedAddressesAreHeldBack) EXPECT_NE(secondManagers[i], firstManagers[i]);
  }
  // The listener subscribed on the first boot's bus only, so a change made through the second
  // boot's clock must leave its count at zero.
  services->Time()->SetTimeOffset(Common::TimeSpan::FromSeconds(30));
  EXPECT_EQ(first.Heard, 0);
  EXPECT_EQ(Counted(StatsAction::application_start), 1) << "counted once per process";
}

TEST_F(AppServicesTest, AFailedEarlyInitFailsTheBootstrapWithARestart) {
  struct Case {
    const char* name;
    bool localization;
    bool fonts;
    const char* message;
  };
  // Each case fails one initialization and lets the other pass, so the expected message can come
  // only from the one that failed.
  const std::vector<Case> cases = {
      {"localization", false, true, "Failed to early initialize localization manager"},
      {"fonts", true, false, "Failed to early initialize font manager"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto step = std::make_unique<BootstrapDependencyAction>(
        *services,
        [&c](const std::filesystem::path& /*path*/) { return Engine::Task<bool>::FromResult(c.localization); },
        [&c](const std::string& locale) {
          // No test code stores a locale, so this is the one the step passes on when the player
          // has chosen none.
          EXPECT_EQ(locale, "en-US");
          return Engine::Task<bool>::FromResult(c.fonts);
        });
    const auto results = Boot(std::move(step));
    EXPECT_FALSE(results.ExecutionSucceeded);
    EXPECT_EQ(results.FailureHeader, "BootstrapDependencyAction load step failed");
    EXPECT_EQ(results.FailureBody, "An error occurred while loading, please try again");
    EXPECT_EQ(results.FailureMessage, c.message);
    EXPECT_EQ(results.FailurePanicSolution, PanicSolution::Restart);
    EXPECT_EQ(executor->Results().SuccessfulActions.size(), 1U) << "the step still reports completion";
  }
}

TEST(BugSnagManagerTest, TheStartAndEveryBreadcrumbAreAppendedToItsFile) {
  Common::TempDirectory dir;
  // The test never makes the `crash` folder; the reporter has to create it before its first write.
  const auto file = dir.Path() / "crash" / "breadcrumbs.txt";
  Platform::Crash::BugSnagManager crash(file);
  crash.Init();
  crash.LeaveBreadcrumb("Vevidu.Game.BootstrapDependencyAction");
  // A second reporter on the same file, without Init: the earlier lines must survive, and the
  // start line appears once, giving three lines in all.
  Platform::Crash::BugSnagManager(file).LeaveBreadcrumb("after a restart");
  EXPECT_EQ(Engine::Files::ReadAllText(file),
            "Crash reporter initialized\nBreadcrumb: Vevidu.Game.BootstrapDependencyAction\nBreadcrumb: after a "
            "restart\n");
}

}  // namespace
}  // namespace Vevidu::Game
