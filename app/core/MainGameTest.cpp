#include "app/core/MainGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/AppServices.h"
#include "app/core/BootstrapDependencyAction.h"
#include "app/core/GameConstants.h"
#include "app/core/LowMemoryReport.h"
#include "app/environment/Environment.h"
#include "app/logging/LoggingConfigurationManager.h"
#include "app/sessions/SessionManager.h"
#include "app/startup/ParallelDependencyExecutor.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "common/testing/FakeLocalizer.h"
#include "common/testing/TempDirectory.h"
#include "common/text/CultureInfo.h"
#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/App.h"
#include "engine/device/Files.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/test/Harness.h"
#include "game/player/player.pb.h"
#include "game/templates/content_localization.pb.h"
#include "player/testing/FakeStats.h"
#include "player/testing/RecordingSimulation.h"
#include "services/trace/Trace.h"
#include "ui/UiTemplates.h"
#include "ui/core/UIManager.h"
#include "ui/device/PlayerPreferencesManager.h"
#include "ui/loading/ILogSpool.h"
#include "ui/loading/MainLoadingScreen.h"
#include "ui/loading/PanicPopup.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

constexpr auto kBank = game::PlayerCommand::kBankSessionTime;

// Fails the boot with the texts and solution it is given.
class FailingStep : public BaseDependencyAction {
 public:
  explicit FailingStep(PanicSolution solution) : solution_(solution) {}
  Engine::Task<void> Execute() override {
    OnFailed("Start-up failed", "Please try again", "Nothing to load", solution_);
    co_return;
  }
  // Depending on bootstrap makes the failure come after the bootstrap step has finished.
  std::vector<StepClass> GetDependencies() const override { return {StepClassOf<BootstrapDependencyAction>()}; }

 private:
  PanicSolution solution_;
};

// Completes at once after bootstrap, so the loading screen shows its texts.
class LaterStep : public BaseDependencyAction {
 public:
  Engine::Task<void> Execute() override {
    OnComplete();
    co_return;
  }
  std::vector<StepClass> GetDependencies() const override { return {StepClassOf<BootstrapDependencyAction>()}; }
};

// Counts the saves that a pause or quit asks for.
class SavingSimulation : public RecordingSimulation {
 public:
  // Only the number of requests is kept, so a test can tell one save from two.
  void Suspend() override { ++Suspends; }
  int Suspends = 0;
};

// The boot scene over a harness whose frames last 1/64 s, so that real times
// stay exact in single precision. A boot is the bootstrap step alone, or
// with a failing step.
class MainGameTest : public ::testing::Test {
 protected:
  // The factory lambda holds a pointer to this fixture, so fields changed after construction still
  // affect the next boot.
  MainGameTest() {
    RegisterUiTemplates();
    MainGame::Settings settings;
    settings.Sessions = &sessions;
    settings.MakeExecutor = [this](AppServices& services, StartupContext& /*context*/) {
      // Counted per built executor, because a scene name alone can't tell a second boot from the
      // first.
      ++graphs;
      auto executor = std::make_shared<ParallelDependencyExecutor>();
      executor->AddDependency(std::make_unique<BootstrapDependencyAction>(services));
      // Read anew at each build: a test can change the solution between a first boot and its
      // restart, and a value left set fails the later boots too.
      if (failWith) executor->AddDependency(std::make_unique<FailingStep>(*failWith));
      if (withLaterStep) executor->AddDependency(std::make_unique<LaterStep>());
      return executor;
    };
    MainGame::RegisterBootScene(std::move(settings));
  }
  // The destructor body runs before the members go, so the scene is cleared while the sessions and
  // recorders it may point to still exist.
  ~MainGameTest() override {
    Engine::World::Main().Reset();
    LoggingConfigurationManager::Reset();
  }

  // False while no UI manager is installed, which lets it be polled from the first frame of a
  // boot.
  static bool AtHome() {
    const auto* ui = UIManager::Installed();
    return ui != nullptr && ui->IsSceneActive(MainGame::HomeSceneName);
  }

  // Loads the boot scene and waits until the home scene shows, then puts
  // the test's recorders in their slots.
  MainGame& BootToHome() {
    // Taken before the load, since the home scene of an earlier boot may still be active; waiting
    // for home alone could then end at once.
    const int before = graphs;
    Engine::SceneManager::Main().Load(MainGame::BootSceneName);
    EXPECT_TRUE(harness.AdvanceUntil([&] { return graphs > before && AtHome(); }, 10));
    InstallRecorders();
    return *MainGame::Instance();
  }

  MainGame& BootToPanic(PanicSolution solution) {
    failWith = solution;
    Engine::SceneManager::Main().Load(MainGame::BootSceneName);
    EXPECT_TRUE(
        harness.AdvanceUntil([] { return MainGame::Instance() != nullptr && MainGame::Instance()->IsPanicked; }, 10));
    // The popup shows on the next frame.
    harness.Frame();
    // Put in after the panic has shown, so what this first boot counted on its way there is not in
    // the recorder.
    InstallRecorders();
    return *MainGame::Instance();
  }

  void InstallRecorders() {
    ServiceLocator::SetStats(&stats);
    ServiceLocator::SetSimulationManager(&simulation);
    // The record is handed over by pointer, and tests later change its id in place to act as
    // another player.
    HubScope::StandInPlayer(nullptr, &record);
  }

  // The app goes to the background for `seconds` of real time and comes back.
  void Suspend(double seconds) {
    // The clock moves between the pause and the resume, so the whole of the time counts as
    // suspended and no frame runs in it.
    harness.Pause();
    Engine::Clock::Main().AdvanceRealtime(seconds);
    harness.Resume();
  }

  // Counts calls with this action and ignores their properties.
  int Counted(StatsAction action) const {
    int count = 0;
    for (const auto& call : stats.Counts) count += call.Action == action ? 1 : 0;
    return count;
  }

  // Declared first and therefore destroyed last, after the hubs, sessions and recorders below it.
  Engine::Harness harness{{.fixedDelta = 1.0 / 64}};
  HubScope hubs;
  SessionManager sessions;
  FakeStats stats;
  SavingSimulation simulation;
  game::Player record;
  std::optional<PanicSolution> failWith;
  bool withLaterStep = false;
  int graphs = 0;
};

TEST_F(MainGameTest, ASuccessfulBootLoadsTheHomeSceneOnTheNextFrame) {
  MainGame& game = BootToHome();
  EXPECT_EQ(graphs, 1);
  EXPECT_FALSE(game.IsPanicked);
  // The completion flag must be down again by the time home shows.
  EXPECT_FALSE(game.ExecutorJustCompleted);
  EXPECT_EQ(ServiceLocator::MainGame(), &game);
  EXPECT_TRUE(GameState::LoadComplete());
  EXPECT_FALSE(GameState::IsRestarting());
  EXPECT_EQ(GameState::SessionId().size(), 36U);
}

TEST_F(MainGameTest, TheLanguageThePlayerPicksPicksTheAppsIcon) {
  BootToHome();
  auto* preferences = dynamic_cast<PlayerPreferencesManager*>(ServiceLocator::Preferences());
  ASSERT_NE(preferences, nullptr);
  // Cleared first, so that the icon found below can only come from the locale change.
  Engine::App::SetAlternateIcon(std::nullopt);
  preferences->SetLocale("de-DE");
  EXPECT_EQ(Engine::App::AlternateIcon(), std::optional<std::string>("de-DE"));
  // The icon belongs to the app and not to the fixture, so it is put back for the tests that
  // follow.
  Engine::App::SetAlternateIcon(std::nullopt);
}

TEST_F(MainGameTest, FromAnEmptyDataDirectoryTheLoadingScreenShowsTheBakedSystemTexts) {
  const Common::TempDirectory data;
  Engine::Files::SetPersistentDataPath(data.Path());
  withLaterStep = true;
  // Overwritten at each poll while the loading text exists, so it ends as the last text seen
  // before home.
  std::string shown;
  Engine::SceneManager::Main().Load(MainGame::BootSceneName);
  EXPECT_TRUE(harness.AdvanceUntil(
      [&] {
        const MainGame* game = MainGame::Instance();
        if (game != nullptr && game->LoadingScreen && game->LoadingScreen->LoadingText) {
          shown = game->LoadingScreen->LoadingText->Text();
        }
        return AtHome();
      },
      10));
  // Set back before the expectation and before the temporary directory is destroyed, so the path
  // doesn't outlast its directory.
  Engine::Files::SetPersistentDataPath({});
  EXPECT_EQ(shown, "Loading...");
}

TEST_F(MainGameTest, TheStartFixesTheCultureThatFormatsTheCounts) {
  // A scope object, so the culture is also reset when the test leaves early. Copying is off
  // because a copy would reset it a second time.
  struct CultureScope {
    CultureScope() { Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("fr-FR").WithPercentSymbol("\u066A")); }
    ~CultureScope() { Common::CultureInfo::ResetCurrentCulture(); }
    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;
  } culture;
  BootToHome();
  const Common::CultureInfo current = Common::CultureInfo::CurrentCulture();
  EXPECT_EQ(current.Name(), "fr-FR");
  // The culture went in with U+066A as its percent sign; the boot keeps the name fr-FR but swaps
  // that sign for the plain one.
  EXPECT_EQ(current.PercentSymbol(), "%");
  // French groups digits in threes with the narrow no-break space U+202F, so 1234567 has two of
  // them and no decimals.
  EXPECT_EQ(current.FormatN0(std::int64_t{1234567}), "1\u202F234\u202F567");
}

TEST_F(MainGameTest, ThePanicStateShowsItsPopupInEveryFrameInWhichNoneShows) {
  struct Case {
    const char* name;
    PanicSolution solution;
    bool newVersionPopup;
    std::vector<StatsAction> counted;
  };
  // An update request is counted under its own action, a restart as a panic, and the app being
  // down is not counted at all.
  const std::vector<Case> cases = {
      {"update", PanicSolution::Update, true, {StatsAction::version_update_required}},
      {"restart", PanicSolution::Restart, false, {StatsAction::panic}},
      {"app down", PanicSolution::AppDown, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case boots afresh, because the panic state of the case before would otherwise carry
    // over.
    MainGame& game = BootToHome();
    game.Panic("Header", "Body", "Reason", c.solution);
    harness.Frame();
    // Update has a popup of its own; the other solutions share the general one. The second pointer
    // is the one that must stay hidden.
    PanicPopup* shown = c.newVersionPopup ? game.NewVersionPopup.Get() : game.PanicPopup.Get();
    PanicPopup* hidden = c.newVersionPopup ? game.PanicPopup.Get() : game.NewVersionPopup.Get();
    ASSERT_TRUE(shown->GetNode().ActiveInHierarchy());
    EXPECT_FALSE(hidden->GetNode().ActiveInHierarchy());
    EXPECT_EQ(shown->ShownSolution(), c.solution);
    EXPECT_EQ(shown->HeaderText->Text(), "Header");
    std::vector<StatsAction> counted;
    for (const auto& call : stats.Counts) counted.push_back(call.Action);
    EXPECT_EQ(counted, c.counted);
    if (c.solution == PanicSolution::Restart) {
      // The counted message is the reason, not the header or body that the player reads.
      EXPECT_EQ(std::get<std::string>(stats.Counts.front().Properties.at(StatsProp::message)), "Reason");
    }
    // While it shows nothing more is counted; closed, it comes back in the next frame.
    harness.Frame(3);
    EXPECT_EQ(stats.Counts.size(), c.counted.size());
    shown->GetNode().SetActive(false);
    harness.Frame();
    EXPECT_TRUE(shown->GetNode().ActiveInHierarchy());
    // Each showing counts again: one entry for update or restart becomes two, and none for app
    // down stays none.
    EXPECT_EQ(stats.Counts.size(), 2 * c.counted.size());
    // The recorder outlives the boots in this loop, so it is emptied for the next case.
    stats.Counts.clear();
  }
}

TEST_F(MainGameTest, TheSolutionsActionOpensTheStoreOrRestarts) {
  MainGame& first = BootToPanic(PanicSolution::Update);
  EXPECT_EQ(first.NewVersionPopup->HeaderText->Text(), "Start-up failed");
  first.NewVersionPopup->OnActionClicked();
  ASSERT_EQ(harness.OpenedUrls().size(), 1U);
  EXPECT_EQ(harness.OpenedUrls().front(), GameConstants::AndroidAppUrl());
  // Opening the store leaves the same game in place; only the restart solution replaces it.
  EXPECT_EQ(MainGame::Instance(), &first);

  // Set before the restart, whose new executor reads it; otherwise the second graph would fail
  // with the update solution again.
  failWith = PanicSolution::Restart;
  // The boot panicked with the update solution, so the general popup is made active and filled by
  // hand before its action is clicked.
  first.PanicPopup->GetNode().SetActive(true);
  first.PanicPopup->Show("Header", "Body", "Reason", PanicSolution::Restart);
  // Copied out now, because the game that `first` refers to is replaced by the restart.
  const Engine::ObjectId firstId = first.Id();
  first.PanicPopup->OnActionClicked();
  EXPECT_TRUE(GameState::IsRestarting());
  // The restart boots a new graph, which fails again.
  EXPECT_TRUE(harness.AdvanceUntil(
      [&] { return graphs == 2 && MainGame::Instance() != nullptr && MainGame::Instance()->IsPanicked; }, 10));
  // An id, not an address: the new game may be made where the old one was.
  EXPECT_NE(MainGame::Instance()->Id(), firstId);
}

TEST_F(MainGameTest, ThePerFrameManagersKeepRunningInThePanicState) {
  MainGame& game = BootToHome();
  sessions.StartSession();
  game.Panic("Header", "Body", "Reason", PanicSolution::Restart);
  harness.Advance(61);
  // The session began before the panic, so a bank within the 61 seconds shows that the session
  // manager was still being updated.
  EXPECT_EQ(simulation.Count(kBank), 1);
}

TEST_F(MainGameTest, APauseBanksAndSavesAndALongSuspensionRestartsOnResume) {
  struct Case {
    const char* name;
    double suspendedSeconds;
    bool restarts;
  };
  // The limit is exclusive: 900 seconds resumes as usual and 900.1 restarts.
  const std::vector<Case> cases = {
      {"exactly the threshold", 900, false},
      {"a tenth over it", 900.1, true},
      {"a short one", 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainGame& game = BootToHome();
    // Kept by value, since in the restarting case the reference to the game is no longer usable
    // afterwards.
    const Engine::ObjectId gameId = game.Id();
    const int graphsBefore = graphs;
    sessions.StartSession();
    harness.Advance(10);
    harness.Pause();
    // The pause itself banks the ten seconds played and asks for one save, before any resume.
    EXPECT_EQ(simulation.Count(kBank), 1);
    EXPECT_EQ(simulation.Suspends, 1);
    EXPECT_EQ(Counted(StatsAction::application_suspend), 1);
    // One frame is held back because the frame after the resume adds it: 900 - 1/64 is 899.984375,
    // and the frame brings it to exactly 900. Without this the threshold case would go over and
    // restart.
    Engine::Clock::Main().AdvanceRealtime(c.suspendedSeconds - harness.Loop().Config().fixedDelta);
    harness.Resume();
    EXPECT_EQ(Counted(StatsAction::application_resume), 1);
    // The suspension is judged in the first frame after the resume, so the duration and any forced
    // restart are read after it.
    harness.Frame();
    EXPECT_FLOAT_EQ(MainGame::GetLastSuspendDuration(), static_cast<float>(c.suspendedSeconds));
    EXPECT_EQ(Counted(StatsAction::forced_restart), c.restarts ? 1 : 0);
    if (c.restarts) {
      ASSERT_TRUE(harness.AdvanceUntil([&] { return graphs > graphsBefore && AtHome(); }, 10));
      ASSERT_NE(MainGame::Instance(), nullptr);
      EXPECT_NE(MainGame::Instance()->Id(), gameId);
      EXPECT_EQ(graphs, graphsBefore + 1);
    } else {
      // A few more frames give an unwanted restart time to show before the same game is expected.
      harness.Frame(3);
      EXPECT_EQ(MainGame::Instance(), &game);
      EXPECT_EQ(graphs, graphsBefore);
    }
    // The recorders are shared by all cases, and the counts of exactly one above need them empty.
    stats.Counts.clear();
    simulation.Commands.clear();
    simulation.Suspends = 0;
  }
}

TEST_F(MainGameTest, AResumeInThePanicStateChecksNothingUntilARestart) {
  MainGame& game = BootToHome();
  game.Panic("Header", "Body", "Reason", PanicSolution::AppDown);
  // Far over the 900 seconds that would force a restart outside the panic state.
  Suspend(2000);
  harness.Frame(3);
  EXPECT_EQ(Counted(StatsAction::forced_restart), 0);
  EXPECT_EQ(MainGame::Instance(), &game);
}

TEST_F(MainGameTest, TheUptimeRestartComesOnlyStrictlyPastTheLimitAndNeverInPanic) {
  struct Case {
    const char* name;
    double pastLimitSeconds;
    bool panicked;
    bool restarts;
  };
  // The same half second past the limit restarts a running game and leaves a panicked one alone.
  const std::vector<Case> cases = {
      {"half a second before", -0.5, false, false},
      {"half a second past", 0.5, false, true},
      {"half a second past, panicked", 0.5, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainGame& game = BootToHome();
    const Engine::ObjectId gameId = game.Id();
    const int graphsBefore = graphs;
    if (c.panicked) game.Panic("Header", "Body", "Reason", PanicSolution::AppDown);
    const double now = Engine::Clock::Main().RealtimeSinceStartupPrecise();
    const double target = game.StartTime() + MainGame::MaxLifeTimeSeconds + c.pastLimitSeconds;
    // The coming frame adds 1/64 s, so that much is left out. With the second case the clock then
    // stands half a second past the start time plus the limit when the game checks it.
    Engine::Clock::Main().AdvanceRealtime(target - now - harness.Loop().Config().fixedDelta);
    harness.Frame();
    EXPECT_EQ(GameState::IsRestarting(), c.restarts);
    harness.Frame(2);
    const MainGame* current = MainGame::Instance();
    // Two frames on, the old game may be gone with no new one yet, or a new one may stand; both
    // count as restarted. Ids are compared because an address may be used again.
    EXPECT_EQ(current == nullptr || current->Id() != gameId, c.restarts);
    if (c.restarts) {
      // Waits for the new home, so the next case doesn't start in the middle of a restart.
      ASSERT_TRUE(harness.AdvanceUntil([&] { return graphs > graphsBefore && AtHome(); }, 10));
    }
  }
}

// A restart asked for mid-update: what would update after it in that frame read freed services.
TEST_F(MainGameTest, NothingOfTheOldSceneUpdatesOnceARestartHasTornTheServicesDown) {
  MainGame& game = BootToHome();
  std::vector<Engine::Node*> scene;
  for (Engine::Node* root : Engine::World::Main().Roots()) {
    // Persistent roots are left out, as they stay across scene loads and need not be switched off.
    if (!root->IsPersistent()) scene.push_back(root);
  }
  // With no roots collected the loop below would pass without checking anything.
  ASSERT_FALSE(scene.empty());
  game.Restart();
  // No frame runs after the restart call, so the roots must already be inactive when it returns.
  for (const Engine::Node* root : scene) EXPECT_FALSE(root->ActiveSelf()) << root->Name();
  // The first boot built graph one, so two means exactly one restart.
  ASSERT_TRUE(harness.AdvanceUntil([&] { return graphs == 2 && AtHome(); }, 10));
}

TEST_F(MainGameTest, ARestartDoesNotBank) {
  MainGame& game = BootToHome();
  sessions.StartSession();
  harness.Advance(30);
  game.Restart();
  ASSERT_TRUE(harness.AdvanceUntil([&] { return graphs == 2 && AtHome(); }, 10));
  // Thirty seconds of the session were still unbanked at the restart, and they are dropped rather
  // than sent.
  EXPECT_EQ(simulation.Count(kBank), 0);
  EXPECT_TRUE(sessions.IsSuspended());
}

TEST_F(MainGameTest, ASecondSessionShowsItsPopupOnceWithARestart) {
  MainGame& game = BootToHome();
  // Made after the boot, so the popup's texts come from these phrases.
  Common::FakeLocalizer localizer;
  localizer.SetPhrase(game::General, "second_session_title", "Signed in elsewhere");
  localizer.SetPhrase(game::General, "second_session_body", "{gameName} is open on another device");
  game.OnStorageSessionInvalidated();
  PanicPopup& popup = *game.SessionPanicPopup;
  ASSERT_TRUE(popup.GetNode().ActiveInHierarchy());
  EXPECT_EQ(popup.HeaderText->Text(), "Signed in elsewhere");
  // The placeholder {gameName} is filled in before the text is shown.
  EXPECT_EQ(popup.BodyText->Text(), "Pellmora is open on another device");
  EXPECT_EQ(popup.ShownSolution(), PanicSolution::Restart);
  EXPECT_TRUE(game.IsPanicked);
  // The popup offers a restart, yet the last solution stays unknown: this path enters the panic
  // state without recording one.
  EXPECT_EQ(game.LastPanickSolution, PanicSolution::Unknown);
  // While it shows, no other popup comes and nothing is counted.
  harness.Frame(3);
  EXPECT_FALSE(game.PanicPopup->GetNode().ActiveInHierarchy());
  EXPECT_TRUE(stats.Counts.empty());
  // In the panic state a second report changes nothing.
  popup.GetNode().SetActive(false);
  // The number of lookups is compared afterwards to show that the second report returns before it
  // even fetches the texts.
  const auto lookups = localizer.Lookups().size();
  game.OnStorageSessionInvalidated();
  EXPECT_FALSE(popup.GetNode().ActiveInHierarchy());
  EXPECT_EQ(localizer.Lookups().size(), lookups);
}

TEST_F(MainGameTest, TheBackKeyGoesToTheUiManager) {
  BootToHome();
  ASSERT_FALSE(UIManager::Installed()->IsDialogOpen());
  harness.BackKey();
  harness.Frame(3);
  // At home with no screen to take it, the UI manager asks before quitting.
  EXPECT_TRUE(UIManager::Installed()->IsDialogOpen());
  EXPECT_FALSE(Engine::App::IsQuitRequested());
}

TEST_F(MainGameTest, TheLogSinkSpoolsEveryLineAndSamplesTheConsoleByPlayer) {
  struct Case {
    const char* name;
    std::int64_t playerId;
    int sampleRate;
    bool toConsole;
  };
  // The last two digits of the player id are held against the rate, and an equal value passes: 42
  // is over 30 and dropped, 30 at 30 is kept, and 99 is within 100.
  const std::vector<Case> cases = {
      {"id ending in 42 at rate 30", 1042, 30, false},
      {"id ending in 30 at rate 30", 1030, 30, true},
      {"rate 100 keeps everyone", 1099, 100, true},
  };
  BootToHome();
  std::vector<std::string> console;
  // The prefix keeps out lines that other loggers write during the frames. The vector is declared
  // before the subscription, so it outlives the callback that fills it.
  const auto subscription = Engine::Console::MessageReceived().Subscribe(
      [&console](std::string_view message, std::string_view /*stack*/, Engine::ConsoleMessageType /*type*/) {
        if (message.starts_with("-[Sampled] ")) console.emplace_back(message);
      });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.clear();
    record.set_id(c.playerId);
    // Only the logger under test gets the case's rate; every other name stays at 100.
    MainGame::SetSampleRateLookup(
        [rate = c.sampleRate](std::string_view name) { return name == "Sampled" ? rate : 100; });
    MainGame::LogSink("Sampled", Engine::LogLevel::Warn, c.name);
    harness.Frame();
    EXPECT_EQ(console,
              c.toConsole ? std::vector<std::string>{"-[Sampled] " + std::string(c.name)} : std::vector<std::string>{});
    // The spool is read in every case, also when the console got nothing: sampling applies to the
    // console alone.
    const auto spooled = MainGame::Instance()->PanicPopup->LogSpool->GrabLogs();
    ASSERT_FALSE(spooled.empty());
    // The spooled form carries the level, which the console form leaves out.
    EXPECT_EQ(spooled.back(), "[Warn] [Sampled] " + std::string(c.name));
  }
  // The lookup is static, so it is cleared for the tests that follow.
  MainGame::SetSampleRateLookup({});
}

// The player's overrides, as support sets them: "UnsampleLogs" lets every
// line through the sampling, "LogsToTrace" sends each line to the trace.
TEST_F(MainGameTest, ThePlayersOverridesUnsampleTheLogAndRouteItToTheTrace) {
  struct Case {
    const char* name;
    bool unsample;
    bool logsToTrace;
    bool shown;  // on the console and, with logsToTrace, in the trace
  };
  // The third case fixes the order: sampling comes first, so a line it drops is not sent to the
  // trace either.
  const std::vector<Case> cases = {
      {"sampled out", false, false, false},
      {"unsampled", true, false, true},
      {"to the trace, but sampled out first", false, true, false},
      {"unsampled and to the trace", true, true, true},
  };
  BootToHome();
  // Remembered so it can be put back: the environment below is a local, and the current pointer
  // must not outlive it.
  Shell::Environment* before = Shell::Environment::Current();
  Shell::Environment loaded = Shell::Environment::Load("version=0.1.0\n", {});
  Shell::Environment* environment = &loaded;
  Shell::Environment::SetCurrent(environment);
  std::vector<std::string> console;
  const auto subscription = Engine::Console::MessageReceived().Subscribe(
      [&console](std::string_view message, std::string_view /*stack*/, Engine::ConsoleMessageType /*type*/) {
        if (message.starts_with("-[Sampled] ")) console.emplace_back(message);
      });
  // The id ends in 42, over the rate of 30, so only the unsample override can let a line through.
  record.set_id(1042);
  MainGame::SetSampleRateLookup([](std::string_view name) { return name == "Sampled" ? 30 : 100; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.clear();
    environment->UnsampleLogs = c.unsample;
    environment->LogToTraceService = c.logsToTrace;
    MainGame::LogSink("Sampled", Engine::LogLevel::Warn, c.name);
    const std::string line = "-[Sampled] " + std::string(c.name);
    EXPECT_EQ(console, c.shown ? std::vector<std::string>{line} : std::vector<std::string>{});
    // The queue isn't emptied between cases. Each line holds its case's name, so an entry from an
    // earlier case can't match.
    const auto& queued = Services::Trace::Trace::Queue();
    const bool traced = std::any_of(queued.begin(), queued.end(), [&line](const Services::Trace::TraceEntry& entry) {
      return entry.Message == line;
    });
    EXPECT_EQ(traced, c.shown && c.logsToTrace);
  }
  Shell::Environment::SetCurrent(before);
  MainGame::SetSampleRateLookup({});
}

// The boot puts the log sink in place of the engine's own console feed: a
// logged line reaches the console once, through the sink's sampling.
TEST_F(MainGameTest, ALoggedLineReachesTheConsoleOnceThroughTheSink) {
  BootToHome();
  std::vector<std::string> console;
  const auto subscription = Engine::Console::MessageReceived().Subscribe(
      [&console](std::string_view message, std::string_view /*stack*/, Engine::ConsoleMessageType /*type*/) {
        // Searched for anywhere in the message, not by prefix, so a second copy in another format
        // would be caught too.
        if (message.find("once through the sink") != std::string_view::npos) console.emplace_back(message);
      });
  Engine::Logger::Get("Vevidu.Test.Once").Warn("once through the sink");
  harness.Frame();
  EXPECT_EQ(console, std::vector<std::string>{"-[Vevidu.Test.Once] once through the sink"});

  // A logger that samples this player out never reaches the console.
  record.set_id(1099);
  // Here the rate comes from loaded settings instead of a lookup: 99 is over 10, so the line is
  // dropped. The fixture's destructor resets these settings.
  LoggingConfigurationManager::LoadInstrumentationSettings(
      nlohmann::ordered_json::parse(R"({"Samplers": [{"Logger": "Vevidu.Test.Sampled", "Rate": 10}]})"));
  Engine::Logger::Get("Vevidu.Test.Sampled").Warn("sampled out once through the sink");
  harness.Frame();
  // The dropped text holds the searched phrase as well, so it would have made this two.
  EXPECT_EQ(console.size(), 1U);
}

TEST_F(MainGameTest, TheSystemsLowMemoryAlertIsLoggedAndCounted) {
  BootToHome();
  // Fixed device figures make the start of the log line and two of the counted values predictable.
  Engine::App::SetDevice(Engine::DeviceInfo{.model = "Test", .systemMemoryMB = 3072, .graphicsMemoryMB = 512});
  const Engine::TestLogSink log;
  Engine::App::LowMemory().Raise();
  Engine::App::SetDevice(std::nullopt);
  // The match stops at "GC " because the figures after it come from the running process.
  const auto lines = log.Matching("Received low memory alert, system memory: 3072 MB, graphics memory: 512 MB, GC ");
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines[0].level, Engine::LogLevel::Error);
  ASSERT_EQ(Counted(StatsAction::low_memory_alert), 1);
  const StatsProperties& counted = stats.Counts.back().Properties;
  EXPECT_EQ(counted.at(StatsProp::system_memory), StatsValue(3072));
  EXPECT_EQ(counted.at(StatsProp::graphics_memory), StatsValue(512));
  // These readings vary from run to run, so only their presence is checked.
  for (const StatsProp figure : {StatsProp::mono_memory_current, StatsProp::mono_memory_max,
                                 StatsProp::mono_memory_percent_used, StatsProp::gc_memory_max})
    EXPECT_TRUE(counted.contains(figure)) << static_cast<int>(figure);
}

TEST_F(MainGameTest, TheLowMemoryFiguresAreWholeMegabytesAndTheUsedFraction) {
  struct Case {
    const char* name;
    LowMemoryReport::Reading reading;
    const char* line;
    std::int64_t used;
    float fraction;
  };
  constexpr std::int64_t MB = std::int64_t{1024} * 1024;
  // Bytes are cut down to whole megabytes: 5 MB and one byte reads 5, and one byte short of 1 MB
  // reads 0. The fraction is 3/4 = 0.75, and a maximum of zero gives 0 instead of a division by
  // zero.
  const std::vector<Case> cases = {
      {"three of four MB used",
       {1, 2, 5 * MB + 1, 3 * MB, 4 * MB},
       "GC total memory: 5 MB, Mono current memory: 3 MB, Mono max memory: 4 MB, Mono used %: 0.75",
       3,
       0.75F},
      {"an allocator that reports nothing",
       {0, 0, 0, MB - 1, 0},
       "GC total memory: 0 MB, Mono current memory: 0 MB, Mono max memory: 0 MB, Mono used %: 0",
       0,
       0.0F},
  };
  // No boot is needed: the report is called directly, with only the recorders in place.
  InstallRecorders();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stats.Counts.clear();
    const Engine::TestLogSink log;
    LowMemoryReport::Report(c.reading);
    EXPECT_EQ(log.Matching(c.line).size(), 1U);
    ASSERT_EQ(stats.Counts.size(), 1U);
    const StatsProperties& counted = stats.Counts[0].Properties;
    EXPECT_EQ(counted.at(StatsProp::mono_memory_current), StatsValue(c.used));
    EXPECT_EQ(counted.at(StatsProp::mono_memory_percent_used), StatsValue(c.fraction));
  }
}

}  // namespace
}  // namespace Vevidu::Game
