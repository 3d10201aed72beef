#include "app/core/MainGame.h"

#include <cmath>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "app/core/AppServices.h"
#include "app/core/GameConstants.h"
#include "app/core/LowMemoryReport.h"
#include "app/core/MemoryLogSpool.h"
#include "app/core/StartupContext.h"
#include "app/core/StartupGraph.h"
#include "app/deeplinks/DeepLinkManager.h"
#include "app/environment/Environment.h"
#include "app/logging/LoggingConfigurationManager.h"
#include "app/notifications/LocalNotifManager.h"
#include "app/sessions/SessionManager.h"
#include "app/startup/ParallelDependencyExecutor.h"
#include "common/FPSTracker.h"
#include "common/Guid.h"
#include "common/TaskExtensions.h"
#include "common/UpdateManager.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/net/HttpRequestManager.h"
#include "common/text/Loc.h"
#include "common/time/DateTime.h"
#include "common/time/ITimeManager.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/device/App.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SubtreeFlows.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/World.h"
#include "features/ads/AdMediationManager.h"
#include "features/ads/PlayerAdPrompt.h"
#include "features/analytics/AdjustManager.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/words/ILevelDataManager.h"
#include "game/templates/content_localization.pb.h"
#include "match/play/GameMatchManager.h"
#include "player/Player.h"
#include "player/ports/IExperimentManager.h"
#include "player/ports/IGameProfileManager.h"
#include "player/ports/ISimulationManager.h"
#include "player/ports/ISocialManager.h"
#include "player/ports/IStats.h"
#include "player/rules/ExperimentNames.h"
#include "player/rules/Feature.h"
#include "player/rules/RegeneratingResourceManager.h"
#include "schema/game/templates/ApplicationVersion.h"
#include "schema/game/templates/KnownETs.h"
#include "services/accounts/UserAccountManager.h"
#include "services/trace/Trace.h"
#include "ui/core/SceneBindingsBuilder.h"
#include "ui/core/UIManager.h"
#include "ui/device/LocaleUtils.h"
#include "ui/loading/MainLoadingScreen.h"
#include "ui/loading/PanicPopup.h"

namespace Vevidu::Game {

// The services of one boot, dropped only after the scene that ran them: the
// loading screen's executor holds them too, so its steps never outlive them.
struct MainGame::Boot {
  AppServices services;
  StartupContext context;
  Common::FPSTracker fps;

  explicit Boot(Common::HttpRequestManager& requests)
      : context(requests), fps([](std::int32_t average, std::int32_t min) {
          if (auto* stats = ServiceLocator::Stats())
            stats->Count(StatsAction::fps, {{StatsProp::average, average}, {StatsProp::min, min}});
        }) {
    // A player sees the ad bar's banner in the window; the full-screen ads keep to the stand-in's scripts.
    context.AdsSettings.bannersInWindow = true;
  }
};

namespace {

struct ExecutorOfBoot {
  std::shared_ptr<void> boot;
  std::shared_ptr<IDependencyExecutor> executor;
};

constexpr float LargestFloat = std::numeric_limits<float>::max();

Engine::Logger& GameLog() { return Engine::Logger::Get("Vevidu.Game.MainGame"); }

MainGame*& RunningInstance() {
  static MainGame* instance = nullptr;
  return instance;
}

float& LastSuspendDuration() {
  static float duration = -LargestFloat;
  return duration;
}

// The HTTP worker keeps no state between calls, so one serves every boot.
Common::HttpRequestManager& ProcessRequests() {
  static Common::HttpRequestManager requests;
  return requests;
}

// One per process: a restart keeps the session manager and the spool.
SessionManager& ProcessSessions() {
  static SessionManager sessions;
  return sessions;
}

// A restart replaces it, but the old one still parks the links that come while it restarts.
std::unique_ptr<DeepLinkManager>& ProcessDeepLinks() {
  static std::unique_ptr<DeepLinkManager> deepLinks;
  return deepLinks;
}

void StartDeepLinks() {
  auto& deepLinks = ProcessDeepLinks();
  if (deepLinks != nullptr) deepLinks->ShutDown();
  deepLinks = std::make_unique<DeepLinkManager>();
  ServiceLocator::SetDeepLinks(deepLinks.get());
  deepLinks->Init();
}

MemoryLogSpool& ProcessSpool() {
  static MemoryLogSpool spool;
  return spool;
}

struct SinkState {
  std::mutex mutex;
  MainGame::SampleRateLookup sampleRate;
  ILocalLogSpool* spool = nullptr;
};

SinkState& Sink() {
  static SinkState state;
  return state;
}

float RealtimeSinceStartup() { return Engine::Clock::Main().RealtimeSinceStartup(); }

void Count(StatsAction action, const StatsProperties& properties = {}) {
  if (auto* stats = ServiceLocator::Stats()) stats->Count(action, properties);
}

bool IsShowing(const Engine::Ref<PanicPopup>& popup) { return popup && popup->GetNode().ActiveInHierarchy(); }

PanicPopup* MakePopup(Engine::Node& parent, const char* name) {
  auto built = Engine::TemplateRegistry::Main().Build("UI/Loading/PanicPopup");
  Engine::Node& node = Engine::Node::Clone(*built, &parent);
  node.SetName(name);
  node.SetActive(false);
  return node.GetComponent<PanicPopup>();
}

void BuildBootScene(const MainGame::Settings& settings) {
  Engine::Node& node = Engine::Node::Create("MainGame");
  auto& game = node.AddComponent<MainGame>();
  game.BootSettings = settings;
  game.Bindings = SceneBindingsBuilder::Build();
  game.Bindings.MainGame = &game;
  Engine::Node& system = *game.Bindings.UI.SystemCanvas;
  auto loading = Engine::TemplateRegistry::Main().Build("UI/Loading/MainLoadingScreen");
  auto* screen = Engine::Node::Clone(*loading, &system).GetComponent<MainLoadingScreen>();
  screen->MainGame = &game;
  screen->Build = &game;
  screen->Trace = &game;
  game.LoadingScreen = screen;
  game.PanicPopup = MakePopup(system, "PanicPopup");
  game.NewVersionPopup = MakePopup(system, "NewVersionPopup");
  game.SessionPanicPopup = MakePopup(system, "SessionPanicPopup");
  for (auto* popup : {game.PanicPopup.Get(), game.NewVersionPopup.Get(), game.SessionPanicPopup.Get()}) {
    popup->Shell = &game;
    popup->Build = &game;
    popup->Identity = &game;
    popup->Trace = &game;
    popup->LogSpool = game.BootSettings.LogSpool != nullptr ? game.BootSettings.LogSpool : &ProcessSpool();
  }
}

// The player's variant of "app_open_ads", overrides allowed; 0 without a player.
std::int32_t AppOpenAdsVariant() {
  Player* player = GameState::Player();
  if (player == nullptr || player->Experiments() == nullptr) return 0;
  return player->Experiments()->GetVariant(std::string(ExperimentNames::AppOpenAds), 0, true);
}

// The app-open ad of a resume: the loading screen's fake load covers the
// 200 ms before the ad, and the ad's dismissal (or its failure to show) ends
// it 200 ms later, as a real load ends. When no ad shows after all, the fake
// load ends at once. The boot is held so that a restart meanwhile only drops the ad.
Engine::Task<void> ShowAppOpenAdAfterResume(std::weak_ptr<StartupContext> boot, float suspendDuration,
                                            Engine::Ref<MainLoadingScreen> loading) {
  constexpr std::int32_t kAdPauseMillis = 200;
  const auto ads = [&boot]() -> AdMediationManager* {
    const auto held = boot.lock();
    return held != nullptr ? held->Ads.get() : nullptr;
  };
  AdMediationManager* manager = ads();
  if (manager == nullptr) co_return;
  // Players outside the app-open ads may get an interstitial instead.
  if (!Feature::IsUnlocked(KnownETs::FeatureAppOpenAds)) {
    co_await manager->TryShowingIttAppOpenAd(AppOpenAdsVariant());
    co_return;
  }
  if (!manager->CanShowAppOpenAd(suspendDuration)) co_return;
  const auto endFakeLoad = [loading](std::int32_t delayMillis) {
    if (loading) Common::TaskExtensions::WrapErrors(loading->EndFakeLoad(delayMillis));
  };
  if (loading) {
    Common::TaskExtensions::WrapErrors(loading->BeginLoad(true));
    manager->EndAppOpenLoadingScreen = [endFakeLoad] { endFakeLoad(kAdPauseMillis); };
  }
  co_await Engine::Delay(kAdPauseMillis);
  AdMediationManager* later = ads();
  if (later != nullptr && later->CanShowAppOpenAd(suspendDuration)) {
    later->ShowAppOpenAdIfReady(suspendDuration);
    co_return;
  }
  endFakeLoad(0);
}

}  // namespace

void MainGame::RegisterBootScene(Settings settings) {
  Engine::SceneManager::Main().Register(std::string(BootSceneName),
                                        [settings = std::move(settings)] { BuildBootScene(settings); });
}

MainGame* MainGame::Instance() { return RunningInstance(); }

AppServices* MainGame::Services() const { return boot_ != nullptr ? &boot_->services : nullptr; }

SessionManager* MainGame::Sessions() const {
  return BootSettings.Sessions != nullptr ? BootSettings.Sessions : &ProcessSessions();
}

ILocalLogSpool* MainGame::LogSpool() const {
  return BootSettings.LogSpool != nullptr ? BootSettings.LogSpool : &ProcessSpool();
}

void MainGame::OnStart() {
  lifetime_ = std::make_shared<int>(0);
  boot_ = std::make_shared<Boot>(ProcessRequests());
  boot_->services.SetSceneBindings(&Bindings);
  // A default run's consent stand-in answers at once: the compliance step waits for its update and, on a
  // first run, its form, and the advertising step waits for the compliance step.
  if (!BootSettings.StandInLatency) {
    boot_->context.ConsentSettings.updateSeconds = 0;
    boot_->context.ConsentSettings.formSeconds = 0;
  }
  boot_->context.ConsentSettings.formsInWindow = BootSettings.ConsentFormsInWindow;
  GameState::SetIsRestarting(false);
  GameState::SetLoadComplete(false);
  Sessions()->Init();
  boot_->context.Sessions = Sessions();
  PlayerAdPrompt::SecondsSinceSessionStart = [sessions = Sessions()] { return sessions->RealtimeSinceSession(); };
  LogSpool()->Init();
  {
    const std::scoped_lock lock(Sink().mutex);
    Sink().spool = LogSpool();
  }
  startTime_ = RealtimeSinceStartup();
  // Trace lines are kept until discovery or the player's overrides change the mode.
  GameState::SetTraceMode(1);
  GameState::SetSessionId(Common::Guid::NewGuid());
  const auto* environment = Shell::Environment::Current();
  Services::Trace::Trace::Init(&ProcessRequests(),
                               environment != nullptr ? environment->GetSettings().ServicesBaseUrl : std::string(),
                               environment != nullptr ? environment->AppId() : GameConstants::AppId);
  Services::Trace::Trace::Log("Session Start");
  lastSuspendTime_ = LargestFloat;
  doReloadCheck_ = false;
  LowMemoryReport::SetupExceptionHandling();
  LocaleUtils::FixCultureInfoBugs();
  GameState::SetApplicationStartTime(Common::DateTime::UtcNow());
  Engine::App::SetTargetFrameRate(60);
  ServiceLocator::SetRequests(&ProcessRequests());
  ServiceLocator::SetMainGame(this);
  StartDeepLinks();
  if (LoadingScreen && LoadingScreen->LoadingBarContainer) LoadingScreen->LoadingBarContainer->SetActive(true);
  IsPanicked = false;
  RunningInstance() = this;
  Common::TaskExtensions::WrapErrors(RunBoot());
}

Engine::Task<void> MainGame::RunBoot() {
  if (!LoadingScreen) co_return;
  const std::weak_ptr<int> alive = lifetime_;
  std::weak_ptr<Boot> boot = boot_;
  ExecutorFactory make = BootSettings.MakeExecutor;
  LoadingScreen->LoadCompleteEventToken = AdjustManager::load_complete;
  LoadingScreen->MakeStartupExecutor = [boot, make]() -> std::shared_ptr<IDependencyExecutor> {
    auto run = boot.lock();
    if (run == nullptr) return nullptr;
    std::shared_ptr<IDependencyExecutor> executor;
    if (make) {
      executor = make(run->services, run->context);
    } else {
      auto parallel = std::make_shared<ParallelDependencyExecutor>();
      AddStartupSteps(*parallel, run->services, run->context);
      executor = std::move(parallel);
    }
    if (executor == nullptr) return nullptr;
    // The executor keeps the services its steps fill alive, and goes first.
    auto held = std::make_shared<ExecutorOfBoot>(ExecutorOfBoot{run, std::move(executor)});
    return {held, held->executor.get()};
  };
  const bool succeeded = co_await LoadingScreen->BeginLoad(false);
  if (alive.expired()) co_return;
  LoadSequenceCompleted(succeeded);
}

void MainGame::LoadSequenceCompleted(bool succeeded) {
  GameState::SetLoadComplete(true);
  GameLog().Info(std::string("Load sequence completed - successful? ") + (succeeded ? "True" : "False"));
  if (succeeded) ExecutorJustCompleted = true;
}

void MainGame::OnUpdate() {
  if (boot_ == nullptr) return;
  boot_->fps.Update();
  if (Engine::Input::Main().BackKeyDown()) {
    if (auto* ui = UIManager::Installed()) {
      ui->OnEscapePressed();
    } else {
      Engine::App::Quit();
    }
  }
  PumpManagers();
  if (!IsPanicked) {
    // The word levels' prefetch; dormant until something sets the slot.
    if (auto* levels = ServiceLocator::LevelData()) levels->Update();
    LoggingConfigurationManager::Update();
    TryOpenDevPopup();
    if (ExecutorJustCompleted) {
      ExecutorJustCompleted = false;
      LoadHomeScene();
    }
    if (doReloadCheck_) {
      doReloadCheck_ = false;
      if (!ReloadCheck() && boot_ != nullptr) {
        const std::shared_ptr<StartupContext> context(boot_, &boot_->context);
        Common::TaskExtensions::WrapErrors(ShowAppOpenAdAfterResume(context, LastSuspendDuration(), LoadingScreen));
      }
    }
    if (startTime_ > 0 && RealtimeSinceStartup() - startTime_ > MaxLifeTimeSeconds) {
      Restart();
      return;
    }
  }
  if (IsPanicked && !IsShowing(NewVersionPopup) && !IsShowing(PanicPopup) && !IsShowing(SessionPanicPopup))
    ShowPanicPopup();
}

void MainGame::TryOpenDevPopup() {
  devPopup_.TryOpenDevPopup(Engine::Input::Main().TouchCount(), GameConstants::IsReleaseBuild());
}

void MainGame::PumpManagers() {
  if (auto* time = ServiceLocator::Time()) time->Update();
  Sessions()->Update();
  if (auto* regenerating = ServiceLocator::RegeneratingResourceManager()) regenerating->Update();
  // The pipeline's save check.
  if (auto* simulation = ServiceLocator::SimulationManager()) simulation->Update();
  if (auto* social = ServiceLocator::Social()) social->Update();
  // The analytics back ends' own pumps (the maker's batches).
  if (auto* analytics = AnalyticsManager::Installed()) analytics->Update();
  // The periodic clients (the game's match manager, the UI reference sweep) run from here.
  Common::UpdateManager::Instance().Update();
}

void MainGame::ShowPanicPopup() {
  if (LastPanickSolution == PanicSolution::Update) {
    Count(StatsAction::version_update_required);
  } else if (LastPanickSolution == PanicSolution::Restart) {
    Count(StatsAction::panic, {{StatsProp::message, LastPanickMessage}});
  }
  const Engine::Ref<Game::PanicPopup>& popup =
      LastPanickSolution == PanicSolution::Update && NewVersionPopup ? NewVersionPopup : PanicPopup;
  if (!popup) return;
  popup->GetNode().SetActive(true);
  popup->Show(LastPanickHeader, LastPanickBody, LastPanickMessage, LastPanickSolution);
  popup->GetNode().SetAsLastSibling();
}

void MainGame::LoadHomeScene() { Common::TaskExtensions::WrapErrors(RunHomeSceneLoad()); }

Engine::Task<void> MainGame::TryShowingIttAppOpenAd(std::int32_t variant) {
  AdMediationManager* ads = boot_ != nullptr ? boot_->context.Ads.get() : nullptr;
  if (ads != nullptr) co_await ads->TryShowingIttAppOpenAd(variant);
}

Engine::Task<void> MainGame::RunHomeSceneLoad() {
  // Variant 4 puts the app-open interstitial, behind its ad-break screen, before the home scene.
  if (AppOpenAdsVariant() == 4) {
    const std::weak_ptr<int> alive = lifetime_;
    co_await TryShowingIttAppOpenAd(4);
    if (alive.expired()) co_return;
  }
  auto* ui = UIManager::Installed();
  if (ui == nullptr) {
    GameLog().Error("No UI manager to load the home scene with");
    co_return;
  }
  co_await ui->LoadScene(std::string(HomeSceneName), nullptr, true);
}

bool MainGame::ReloadCheck() {
  const auto* environment = Shell::Environment::Current();
  const int threshold =
      environment != nullptr ? Shell::Environment::SuspendReloadSeconds() : GameConstants::DefaultSuspendReloadSeconds;
  LastSuspendDuration() = RealtimeSinceStartup() - lastSuspendTime_;
  if (LastSuspendDuration() > static_cast<float>(threshold)) {
    Count(StatsAction::forced_restart, {{StatsProp::suspended_seconds, LastSuspendDuration()}});
    Restart();
    return true;
  }
  GameLog().Info("We were suspended for " + std::to_string(LastSuspendDuration()) +
                 "s so we will not reload - checked time is " + std::to_string(threshold));
  return false;
}

void MainGame::UpdateSuspendDuration() { LastSuspendDuration() = RealtimeSinceStartup() - lastSuspendTime_; }

float MainGame::GetLastSuspendDuration() { return LastSuspendDuration(); }

void MainGame::OnApplicationPause(bool paused) {
  if (paused) {
    ScheduleLocalNotifications();
    Sessions()->OnSuspend();
    Count(StatsAction::application_suspend);
    if (auto* analytics = AnalyticsManager::Installed()) analytics->OnPause();
    if (auto* simulation = ServiceLocator::SimulationManager()) simulation->Suspend();
    if (auto* profiles = ServiceLocator::GameProfileManager())
      Common::TaskExtensions::WrapErrors(profiles->UpdateProfileMeta(true));
    lastSuspendTime_ = RealtimeSinceStartup();
    return;
  }
  Sessions()->OnResume();
  Count(StatsAction::application_resume);
  if (auto* analytics = AnalyticsManager::Installed()) analytics->OnResume();
  if (auto* regenerating = ServiceLocator::RegeneratingResourceManager()) regenerating->OnResume();
  // Matches are not polled: what the opponents did meanwhile comes with a refresh (no cleaning).
  if (GameMatchManager* games = ServiceLocator::GameMatches(); games != nullptr && games->Service() != nullptr) {
    Common::TaskExtensions::WrapErrors(games->Service()->RefreshMatches(false));
  }
  doReloadCheck_ = true;
}

void MainGame::ScheduleLocalNotifications() {
  if (boot_ != nullptr && boot_->context.LocalNotifs != nullptr) boot_->context.LocalNotifs->DoFullSchedule();
}

void MainGame::OnApplicationQuit() {
  ScheduleLocalNotifications();
  Sessions()->OnSuspend();
  if (auto* simulation = ServiceLocator::SimulationManager()) simulation->Suspend();
}

void MainGame::OnDestroy() {
  TearDownServices();
  PlayerAdPrompt::SecondsSinceSessionStart = nullptr;
  {
    const std::scoped_lock lock(Sink().mutex);
    if (Sink().spool == BootSettings.LogSpool) Sink().spool = nullptr;
  }
  if (RunningInstance() == this) RunningInstance() = nullptr;
  lifetime_.reset();
  // The loading screen's executor may still hold the boot; the hubs are empty already.
  boot_.reset();
}

void MainGame::TearDownServices() {
  if (boot_ == nullptr) return;
  boot_->services.EndLocalPlay();
  boot_->context.TearDown();
  boot_->services.TearDown();
  if (ServiceLocator::MainGame() == this) ServiceLocator::SetMainGame(nullptr);
}

void MainGame::Panic(const std::string& header, const std::string& body, const std::string& message,
                     PanicSolution solution) {
  GameLog().Error("Panicking game for reason " + message + " " + PanicSolutionName(solution));
  Services::Trace::Trace::Log("PANIC - " + message);
  IsPanicked = true;
  LastPanickMessage = message;
  LastPanickHeader = header;
  LastPanickBody = body;
  LastPanickSolution = solution;
}

void MainGame::OnStorageSessionInvalidated() {
  if (IsPanicked) return;
  IsPanicked = true;
  if (!SessionPanicPopup || IsShowing(SessionPanicPopup)) return;
  const std::string title = Common::Loc::alize(game::General, "second_session_title");
  const std::string body =
      Common::Loc::alize(game::General, "second_session_body", {{"gameName", GameConstants::AppDisplayName}});
  SessionPanicPopup->GetNode().SetActive(true);
  SessionPanicPopup->Show(title, body, body, PanicSolution::Restart);
  SessionPanicPopup->GetNode().SetAsLastSibling();
}

void MainGame::Restart() {
  Engine::Tweens::KillAll();
  GameState::SetIsRestarting(true);
  Sessions()->OnRestart();
  Engine::Console::Write(Engine::ConsoleMessageType::Error, "Restarting game");
  if (auto* ui = UIManager::Installed()) ui->CancelSceneLoads();
  // The old scene goes only at the next frame, and its views read the services
  // as they update: none of them updates again once the services are gone.
  // Made inactive first, it lets go of what it holds of them (a full-screen
  // ad's mute) while they still stand.
  std::vector<Engine::Node*> oldScene;
  for (Engine::Node* root : Engine::World::Main().Roots()) {
    if (!root->IsPersistent()) oldScene.push_back(root);
  }
  for (Engine::Node* root : oldScene) root->SetActive(false);
  // Its flows end before the first service goes: one resumed at the next pump
  // would read what it looked up before its wait, freed by then.
  for (Engine::Node* root : oldScene) Engine::EndSubtreeFlows(*root);
  TearDownServices();
  Engine::SceneManager::Main().Load(BootSceneName);
}

void MainGame::GoToStore() { Engine::App::OpenUrl(GameConstants::AndroidAppUrl()); }

void MainGame::Quit() { Engine::App::Quit(); }

bool MainGame::IsReleaseBuild() const { return GameConstants::IsReleaseBuild(); }

bool MainGame::IsProduction() const {
  const auto* environment = Shell::Environment::Current();
  return environment != nullptr && environment->IsProduction();
}

std::optional<std::string> MainGame::AppVersion() const {
  const auto* environment = Shell::Environment::Current();
  if (environment == nullptr || !environment->GetAppVersion()) return std::nullopt;
  return game::ToVersionString(*environment->GetAppVersion());
}

// The identity of this boot's account manager; before the identify step made one, none is known.
void MainGame::DangerFlushLocalIdentity() {
  if (boot_ == nullptr || boot_->context.Accounts == nullptr) {
    GameLog().Warn("No local identity to delete");
    return;
  }
  boot_->context.Accounts->DangerFlushLocalIdentity();
}

void MainGame::Log(std::string_view message) { Services::Trace::Trace::Log(message); }

void MainGame::ManualWrite(const std::vector<std::string>& lines) { Services::Trace::Trace::ManualWrite(lines); }

void MainGame::SetSampleRateLookup(SampleRateLookup lookup) {
  const std::scoped_lock lock(Sink().mutex);
  Sink().sampleRate = std::move(lookup);
}

void MainGame::LogSink(std::string_view logger, Engine::LogLevel level, std::string_view message) {
  SampleRateLookup sampleRate;
  ILocalLogSpool* spool = nullptr;
  {
    const std::scoped_lock lock(Sink().mutex);
    sampleRate = Sink().sampleRate;
    spool = Sink().spool;
  }
  (spool != nullptr ? spool : &ProcessSpool())->Log(logger, level, message);
  // The current player, the player's overrides and the trace are read on the
  // main thread only; other threads' lines are neither sampled nor traced.
  const bool mainThread = GameState::IsMainThread();
  const Shell::Environment* environment = mainThread ? Shell::Environment::Current() : nullptr;
  const bool unsampled = environment != nullptr && environment->UnsampleLogs;
  if (sampleRate && mainThread && !unsampled) {
    const int rate = sampleRate(logger);
    const auto* player = GameState::PlayerRecord();
    if (rate < 100 && player != nullptr && player->id() % 100 > rate) return;
  }
  const std::string line = "-[" + std::string(logger) + "] " + std::string(message);
  if (level <= Engine::LogLevel::Info) {
    Engine::Console::Write(Engine::ConsoleMessageType::Log, line);
  } else if (level == Engine::LogLevel::Warn) {
    Engine::Console::Write(Engine::ConsoleMessageType::Warning, line);
  } else {
    Engine::Console::Write(Engine::ConsoleMessageType::Error, line);
  }
  // Support routes one player's lines to the trace through the player's overrides.
  if (environment != nullptr && environment->LogToTraceService) Services::Trace::Trace::ErrorLog(line);
}

}  // namespace Vevidu::Game
