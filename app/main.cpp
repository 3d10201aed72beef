#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/MainGame.h"
#include "app/core/RunLimits.h"
#include "app/environment/Environment.h"
#include "app/lobby/Autoplay.h"
#include "app/lobby/GameBoot.h"
#include "app/lobby/LobbyOnHome.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/Logger.h"
#include "engine/device/App.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/LobbyScrollerView.h"
#include "platform/deeplinks/DeepLinks.h"
#include "services/trace/Trace.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"

namespace {

// Wall seconds an autoplay may take from the start to the lobby after the match.
constexpr double kAutoplayTimeOutSeconds = 240;

double WallSecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The lobby is the active screen and its home tab's list holds its rows, reloaded.
bool LobbyShowsItsRows() {
  const auto* ui = Vevidu::Game::UIManager::Installed();
  const Vevidu::Game::BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
  const auto* lobby =
      scene != nullptr ? dynamic_cast<const Vevidu::Game::LobbyScreenView*>(scene->GetActiveScreenView()) : nullptr;
  if (lobby == nullptr) return false;
  const auto* rows = lobby->GetNode().GetComponentInChildren<Vevidu::Game::LobbyScrollerView>();
  return rows != nullptr && !rows->IsReloading() && !rows->CellDatas().empty();
}

struct Options {
  bool headless = false;
  bool autoplay = false;
  // Headless: past the home scene, on to the lobby's first frame with its rows.
  bool toLobby = false;
  // Every breadcrumb also to the console.
  bool echoTrace = false;
  // The consent stand-in answers after its simulated latency, as the tests of the boot's waits have it.
  bool standInLatency = false;
  int frameLimit = 0;    // 0: no limit
  int secondsLimit = 0;  // wall seconds, headless only; 0: no limit
  std::filesystem::path dataDirectory;
  // A "pellmora:" link the app is opened with.
  std::optional<Platform::DeepLinks::LinkParameters> link;
  // "--simulated-ads on|off": the confirm dialog or the stand-in ads for full-screen ads; none: the build's default.
  std::optional<bool> simulatedAds;
  bool valid = true;
};

// A whole number, 0 or more.
bool ReadCount(std::string_view value, int& count) {
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
  return error == std::errc() && end == value.data() + value.size() && count >= 0;
}

Options ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--to-lobby") {
      options.toLobby = true;
    } else if (arg == "--echo-trace") {
      options.echoTrace = true;
    } else if (arg == "--stand-in-latency") {
      options.standInLatency = true;
    } else if (arg == "--frames" && hasValue) {
      options.valid = ReadCount(argv[++i], options.frameLimit) && options.valid;
    } else if (arg == "--seconds" && hasValue) {
      options.valid = ReadCount(argv[++i], options.secondsLimit) && options.valid;
    } else if (arg == "--data-dir" && hasValue) {
      options.dataDirectory = argv[++i];
    } else if (arg == "--simulated-ads" && hasValue) {
      const std::string_view value = argv[++i];
      options.valid = options.valid && (value == "on" || value == "off");
      options.simulatedAds = value == "on";
    } else if (auto link = Platform::DeepLinks::DeepLinks::Parse(arg)) {
      options.link = std::move(link);
    } else {
      options.valid = false;
    }
  }
  // The autoplay clicks in the window.
  options.valid = options.valid && !(options.autoplay && options.headless);
  options.valid = options.valid && (!options.toLobby || options.headless);
  options.valid = options.valid && (options.secondsLimit == 0 || options.headless);
  return options;
}

}  // namespace

// Boots the game through its boot scene against the services the environment
// settings name, in a window or headless on the null backend. Headless, the
// run ends once the home scene is reached (exit 0) or the boot panicked (exit
// 1), or at the frame limit or the time limit (--seconds, wall time), which
// it names; with --to-lobby it shows the lobby on the home
// scene and ends at the lobby's first frame with its rows. A window runs
// until the player quits. With --autoplay the window plays one classic match
// by itself and the run ends at its end (exit 0) or at the autoplay's
// time-out (exit 1). --echo-trace writes every breadcrumb to the console too;
// --stand-in-latency has the consent stand-in answer after its simulated
// latency instead of at once.
// The steps wait for the network in wall time, so the clock is the real one
// either way.
int main(int argc, char** argv) {
  const auto bootStart = std::chrono::steady_clock::now();
  const auto options = ReadOptions(argc, argv);
  if (!options.valid) {
    std::cerr << "usage: pellmora [--headless [--to-lobby] [--seconds N] | --autoplay] [--frames N] [--data-dir PATH] "
                 "[--simulated-ads on|off] [--echo-trace] [--stand-in-latency] [pellmora:LINK]\n";
    return 2;
  }
  auto& log = Engine::Logger::Get("Vevidu.Game.Main");
  if (options.echoTrace) {
    Vevidu::Services::Trace::Trace::SetEcho([&log](std::string_view message, float seconds) {
      char at[32];
      std::snprintf(at, sizeof at, "Trace at %.3f s: ", static_cast<double>(seconds));
      log.Info(at + std::string(message));
    });
  }
  std::optional<Vevidu::Game::Shell::Environment> environment;
  try {
    environment = Vevidu::Game::GameBoot::LoadEnvironment(PELLMORA_APP_VERSION);
  } catch (const std::exception& error) {
    std::cerr << "pellmora: " << error.what() << "\n";
    return 2;
  }
  Vevidu::Game::Shell::Environment::SetCurrent(&*environment);
  // The developer override switches the ad test mode with the simulated ads; a second turn settles a mismatch.
  for (int turn = 0; turn < 2 && options.simulatedAds && environment->DoSimulatedAds() != *options.simulatedAds; ++turn)
    environment->ToggleAdTestModeOverride();
  Vevidu::Game::GameBoot::TrustServices(*environment);

  Engine::FrameLoopConfig config;
  config.backend = options.headless ? Engine::FrameLoopConfig::Backend::Null : Engine::FrameLoopConfig::Backend::Window;
  config.dataDirectory = options.dataDirectory;
  Engine::FrameLoop loop(config);
  Vevidu::Game::GameBoot::RegisterTemplates();
  auto boot = Vevidu::Game::GameBoot::Settings();
  boot.StandInLatency = options.standInLatency;
  // In a window the player answers the ad consent form; headless, and for the autoplay, which plays a
  // match and answers nothing else, it fails at once, and the run has no ads.
  boot.ConsentFormsInWindow = !options.headless && !options.autoplay;
  Vevidu::Game::MainGame::RegisterBootScene(std::move(boot));
  if (options.link) Platform::DeepLinks::DeepLinks::Main().SetLaunchLink(*options.link);
  Engine::SceneManager::Main().Load(Vevidu::Game::MainGame::BootSceneName);

  const auto homeSceneReached = [] {
    const auto* ui = Vevidu::Game::UIManager::Installed();
    return ui != nullptr && ui->IsSceneActive(Vevidu::Game::MainGame::HomeSceneName);
  };
  const auto panicked = [] {
    const auto* game = Vevidu::Game::MainGame::Instance();
    return game != nullptr && game->IsPanicked;
  };
  bool reported = false;
  const auto reportHome = loop.Hooks(Engine::FrameStep::EndOfFrame).Subscribe([&] {
    if (reported || !homeSceneReached()) return;
    reported = true;
    char bootLine[96];
    std::snprintf(bootLine, sizeof bootLine, "Home scene reached - boot time %.3f s (wall)",
                  WallSecondsSince(bootStart));
    log.Info(bootLine);
  });
  bool lobbyReported = false;
  const auto reportLobby = loop.Hooks(Engine::FrameStep::EndOfFrame).Subscribe([&] {
    if (!options.toLobby || lobbyReported || !LobbyShowsItsRows()) return;
    lobbyReported = true;
    char lobbyLine[96];
    std::snprintf(lobbyLine, sizeof lobbyLine, "Lobby first frame with its rows - %.3f s (wall)",
                  WallSecondsSince(bootStart));
    log.Info(lobbyLine);
  });
  // The autoplay and the run to the lobby play from the lobby; otherwise the home scene routes the player.
  Vevidu::Game::LobbyOnHome lobby;
  const auto showLobby = loop.Hooks(Engine::FrameStep::EndOfFrame).Subscribe([&] {
    if (options.autoplay || options.toLobby) lobby.Update();
  });
  std::optional<Vevidu::Game::Autoplay> autoplay;
  if (options.autoplay) autoplay.emplace(loop, kAutoplayTimeOutSeconds);
  const Vevidu::Game::RunLimits limits(options.frameLimit, options.secondsLimit);
  std::string limitReached;
  if (!options.headless && !options.autoplay && options.frameLimit == 0) {
    loop.Run();
  } else {
    for (int frame = 0; !Engine::App::IsQuitRequested(); ++frame) {
      limitReached = limits.Reached(frame, WallSecondsSince(bootStart));
      if (!limitReached.empty()) break;
      loop.Step();
      if (options.headless && (panicked() || (options.toLobby ? lobbyReported : reported))) break;
      if (autoplay) {
        if (panicked()) break;
        autoplay->Step();
        if (autoplay->Finished()) break;
      }
    }
  }
  if (panicked()) log.Error("The boot panicked: " + Vevidu::Game::MainGame::Instance()->LastPanickMessage);
  bool succeeded = options.toLobby ? lobbyReported : reported;
  if (!limitReached.empty()) {
    const std::string before = options.autoplay  ? "the autoplay's end"
                               : options.toLobby ? "the lobby's first frame with its rows"
                                                 : "the home scene";
    log.Error(limitReached + " before " + before);
  }
  if (autoplay) {
    if (autoplay->Succeeded()) {
      log.Info("Autoplay finished the match - " + autoplay->Describe());
    } else {
      log.Error("Autoplay did not finish the match - " + autoplay->Describe() +
                (autoplay->CurrentPhase() == Vevidu::Game::Autoplay::Phase::TimedOut ? " (timed out)" : ""));
    }
    succeeded = autoplay->Succeeded() && !panicked();
  }
  // The boot scene goes first, and with it every manager of the boot.
  Engine::World::Main().Reset();
  Vevidu::Game::Shell::Environment::SetCurrent(nullptr);
  if (options.autoplay) return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
  return succeeded || (!options.headless && !panicked()) ? EXIT_SUCCESS : EXIT_FAILURE;
}
