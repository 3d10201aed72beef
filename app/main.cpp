#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/core/AppServices.h"
#include "app/core/StartupContext.h"
#include "app/core/StartupGraph.h"
#include "app/environment/Environment.h"
#include "app/startup/ParallelDependencyExecutor.h"
#include "common/hub/GameState.h"
#include "common/net/HttpRequestManager.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/Logger.h"
#include "engine/device/App.h"
#include "engine/device/Files.h"
#include "engine/net/HttpClient.h"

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

// Boots the shell's start-up steps against the services the environment
// settings name, in a window or headless on the null backend, and ends when
// the start-up run has ended (or at the frame limit). The steps wait for the
// network in wall time, so the clock is the real one either way. The home
// scene comes with the shell's main game.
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

  Vevidu::Game::AppServices services;
  Vevidu::Common::HttpRequestManager requests;
  Vevidu::Game::StartupContext context(requests);
  Vevidu::Game::ParallelDependencyExecutor executor;
  Vevidu::Game::AddStartupSteps(executor, services, context);
  auto run = executor.Execute({});
  const auto tick = loop.Hooks(Engine::FrameStep::Update).Subscribe([&executor] { executor.Update(); });

  for (int frame = 0; !run.IsCompleted() && !Engine::App::IsQuitRequested(); ++frame) {
    if (options.frameLimit > 0 && frame >= options.frameLimit) break;
    loop.Step();
  }
  const bool succeeded = run.IsCompleted() && run.Result().ExecutionSucceeded;
  Vevidu::Game::GameState::SetLoadComplete(run.IsCompleted());
  log.Info(std::string("Load sequence completed - successful? ") + (succeeded ? "True" : "False"));
  if (run.IsCompleted() && !succeeded) log.Error(run.Result().FailureHeader + ": " + run.Result().FailureMessage);
  const std::chrono::duration<double> bootTime = std::chrono::steady_clock::now() - bootStart;
  char bootLine[64];
  std::snprintf(bootLine, sizeof bootLine, "Boot time %.3f s (wall)", bootTime.count());
  log.Info(bootLine);
  context.TearDown();
  services.TearDown();
  Vevidu::Game::Shell::Environment::SetCurrent(nullptr);
  return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}
