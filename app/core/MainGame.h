#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/devtools/DevPopupGesture.h"
#include "player/ports/IMainGame.h"
#include "ui/core/SceneBindings.h"
#include "ui/loading/IAppShell.h"
#include "ui/loading/IBuildEnvironment.h"
#include "ui/loading/ILocalIdentity.h"
#include "ui/loading/ITraceLog.h"

namespace Vevidu::Game {

class AppServices;
class ILocalLogSpool;
class IDependencyExecutor;
class MainLoadingScreen;
class PanicPopup;
class SessionManager;
class StartupContext;

// The one object of the boot scene "Main" and the frame loop of the whole
// app: it boots through the main loading screen, loads the home scene after
// a successful boot, pumps the global managers every frame, reacts to pause,
// resume and quit, restarts after a long suspension or a long uptime, and
// holds the panic state, in which one of its three popups shows in every
// frame. Each boot owns its services; a restart tears them down and loads
// the boot scene again, which makes a new MainGame and a new boot.
class MainGame : public Engine::Component,
                 public IMainGame,
                 public IAppShell,
                 public IBuildEnvironment,
                 public ILocalIdentity,
                 public ITraceLog {
  ENGINE_COMPONENT(MainGame)
 public:
  static constexpr std::string_view BootSceneName = "Main";
  static constexpr std::string_view HomeSceneName = "MainScene";
  // 6.5 days of uptime.
  static constexpr float MaxLifeTimeSeconds = 561600.0F;

  // Makes the executor of one boot with every start-up step queued.
  using ExecutorFactory = std::function<std::shared_ptr<IDependencyExecutor>(AppServices&, StartupContext&)>;
  // The percentage of players whose lines a logger keeps, by the logger's name.
  using SampleRateLookup = std::function<int(std::string_view loggerName)>;

  // What the boot scene gives every MainGame it makes.
  struct Settings {
    // Empty: the parallel executor over the start-up graph.
    ExecutorFactory MakeExecutor;
    // Empty: the process's own; not owned.
    SessionManager* Sessions = nullptr;
    ILocalLogSpool* LogSpool = nullptr;
    // The consent stand-in answers its update and its forms after their
    // simulated latency rather than at once: for the tests of the boot's waits.
    bool StandInLatency = false;
    // The consent forms wait for the player's answer in the game window, as
    // on a device; otherwise a form with no scripted answer fails at once.
    bool ConsentFormsInWindow = false;
  };

  // Registers the boot scene "Main" with the scene manager: the boot scene's
  // canvases and cameras, the main loading screen, the three panic popups and
  // the MainGame over them. The UI templates must be registered.
  static void RegisterBootScene(Settings settings);

  // The running one, if any.
  static MainGame* Instance();

  void OnStart() override;
  void OnUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  void Panic(const std::string& header, const std::string& body, const std::string& message,
             PanicSolution solution) override;
  void Restart() override;
  void GoToStore() override;
  void Quit() override;

  bool IsReleaseBuild() const override;
  bool IsProduction() const override;
  std::optional<std::string> AppVersion() const override;
  void DangerFlushLocalIdentity() override;
  void Log(std::string_view message) override;
  void ManualWrite(const std::vector<std::string>& lines) override;

  // The storage service gave the player's session to another one: the
  // second-session popup, once, whose action restarts. Nothing in the panic
  // state.
  void OnStorageSessionInvalidated();

  // Starts loading the home scene without waiting.
  void LoadHomeScene();
  // The interstitial at app opening through the boot's ad manager; nothing without one.
  Engine::Task<void> TryShowingIttAppOpenAd(std::int32_t variant);
  void UpdateSuspendDuration();
  static float GetLastSuspendDuration();
  // Real time since start-up when this object started; -1 before.
  float StartTime() const { return startTime_; }

  // Every log line of the app: to the local spool always, then, unless its
  // logger's sample rate leaves this player out, to the console as
  // "-[<logger>] <message>". Any thread.
  static void LogSink(std::string_view logger, Engine::LogLevel level, std::string_view message);
  // Set by the logging configuration; none keeps every line.
  static void SetSampleRateLookup(SampleRateLookup lookup);

  bool IsPanicked = false;
  std::string LastPanickMessage;
  std::string LastPanickHeader;
  std::string LastPanickBody;
  PanicSolution LastPanickSolution = PanicSolution::Unknown;
  bool ExecutorJustCompleted = false;

  // Set by the boot scene.
  Engine::Ref<MainLoadingScreen> LoadingScreen;
  Engine::Ref<Game::PanicPopup> PanicPopup;
  Engine::Ref<Game::PanicPopup> NewVersionPopup;
  Engine::Ref<Game::PanicPopup> SessionPanicPopup;
  SceneBindings Bindings;
  Settings BootSettings;

  // This boot's services; null once torn down.
  AppServices* Services() const;

 private:
  struct Boot;

  Engine::Task<void> RunBoot();
  void LoadSequenceCompleted(bool succeeded);
  Engine::Task<void> RunHomeSceneLoad();
  void PumpManagers();
  void ShowPanicPopup();
  // True when it restarted.
  bool ReloadCheck();
  // Five touches open the developer settings, outside release builds.
  void TryOpenDevPopup();
  void TearDownServices();
  // The full set of local notifications, replacing the earlier one.
  void ScheduleLocalNotifications();
  SessionManager* Sessions() const;
  ILocalLogSpool* LogSpool() const;

  std::shared_ptr<Boot> boot_;
  std::shared_ptr<int> lifetime_;
  bool doReloadCheck_ = false;
  DevPopupGesture devPopup_;
  float lastSuspendTime_ = std::numeric_limits<float>::max();
  float startTime_ = -1;
};

}  // namespace Vevidu::Game
