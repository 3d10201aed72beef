#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/core/MainGame.h"
#include "app/environment/Environment.h"
#include "app/logging/LogSpooler.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/Logger.h"
#include "engine/device/App.h"
#include "engine/device/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "match/screen/MatchScreenTemplates.h"
#include "ui/UiTemplates.h"
#include "ui/core/UIManager.h"

namespace {

struct Options {
  bool headless = false;
  int frameLimit = 0;  // 0: no limit
  std::filesystem::path dataDirectory;
  bool valid = true;
};

Options ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames" && hasValue) {
      const std::string_view value = argv[++i];
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.frameLimit);
      options.valid =
          options.valid && error == std::errc() && end == value.data() + value.size() && options.frameLimit >= 0;
    } else if (arg == "--data-dir" && hasValue) {
      options.dataDirectory = argv[++i];
    } else {
      options.valid = false;
    }
  }
  return options;
}

// The environment of this build: its version and the deployment settings of
// the file that PELLMORA_ENVIRONMENT_SETTINGS names. Faults when the file is
// missing or malformed.
Vevidu::Game::Shell::Environment LoadEnvironment() {
  using Vevidu::Game::Shell::Environment;
  const char* settingsFile = std::getenv("PELLMORA_ENVIRONMENT_SETTINGS");
  if (settingsFile == nullptr || *settingsFile == '\0')
    throw std::invalid_argument("PELLMORA_ENVIRONMENT_SETTINGS names no settings file");
  const auto text = Engine::Files::ReadAllText(settingsFile);
  if (!text) throw std::invalid_argument("The environment settings file cannot be read");
  return Environment::Load("version=" PELLMORA_APP_VERSION "\n", Environment::Settings::Parse(*text));
}

void TrustServices(const Vevidu::Game::Shell::Environment& environment) {
  Engine::HttpClientSettings settings;
  settings.CertificateAuthorityFile = environment.GetSettings().CertificateAuthorityFile;
  Engine::HttpClient::Main().SetSettings(settings);
}

}  // namespace

// Boots the game through its boot scene against the services the environment
// settings name, in a window or headless on the null backend. Headless, the
// run ends once the home scene is reached (exit 0) or the boot panicked (exit
// 1), or at the frame limit; a window runs until the player quits. The steps
// wait for the network in wall time, so the clock is the real one either way.
int main(int argc, char** argv) {
  const auto bootStart = std::chrono::steady_clock::now();
  const auto options = ReadOptions(argc, argv);
  if (!options.valid) {
    std::cerr << "usage: pellmora [--headless] [--frames N] [--data-dir PATH]\n";
    return 2;
  }
  auto& log = Engine::Logger::Get("Vevidu.Game.Main");
  std::optional<Vevidu::Game::Shell::Environment> environment;
  try {
    environment = LoadEnvironment();
  } catch (const std::exception& error) {
    std::cerr << "pellmora: " << error.what() << "\n";
    return 2;
  }
  Vevidu::Game::Shell::Environment::SetCurrent(&*environment);
  TrustServices(*environment);

  Engine::FrameLoopConfig config;
  config.backend = options.headless ? Engine::FrameLoopConfig::Backend::Null : Engine::FrameLoopConfig::Backend::Window;
  config.dataDirectory = options.dataDirectory;
  Engine::FrameLoop loop(config);
  Vevidu::Game::RegisterUiTemplates();
  Vevidu::Game::RegisterMatchScreenTemplates();
  Vevidu::Game::MainGame::RegisterBootScene({.LogSpool = &Vevidu::Game::LogSpooler::Spool()});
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
    const std::chrono::duration<double> bootTime = std::chrono::steady_clock::now() - bootStart;
    char bootLine[96];
    std::snprintf(bootLine, sizeof bootLine, "Home scene reached - boot time %.3f s (wall)", bootTime.count());
    log.Info(bootLine);
  });
  if (!options.headless && options.frameLimit == 0) {
    loop.Run();
  } else {
    for (int frame = 0; !Engine::App::IsQuitRequested(); ++frame) {
      if (options.frameLimit > 0 && frame >= options.frameLimit) break;
      loop.Step();
      if (options.headless && (reported || panicked())) break;
    }
  }
  if (panicked()) log.Error("The boot panicked: " + Vevidu::Game::MainGame::Instance()->LastPanickMessage);
  const bool succeeded = reported;
  // The boot scene goes first, and with it every manager of the boot.
  Engine::World::Main().Reset();
  Vevidu::Game::Shell::Environment::SetCurrent(nullptr);
  return succeeded || (!options.headless && !panicked()) ? EXIT_SUCCESS : EXIT_FAILURE;
}
