#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/core/AppServices.h"
#include "app/core/BootstrapDependencyAction.h"
#include "app/core/EngineInitDependencyAction.h"
#include "app/startup/ParallelDependencyExecutor.h"
#include "common/hub/GameState.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/Logger.h"
#include "engine/device/App.h"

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

}  // namespace

// Boots the shell's first start-up steps in a window, or headless on the null
// backend with a virtual clock, and ends when the start-up run has ended (or
// at the frame limit). The home scene comes with the shell's main game.
int main(int argc, char** argv) {
  const auto options = ReadOptions(argc, argv);
  if (!options.valid) {
    std::cerr << "usage: pellmora [--headless] [--frames N] [--data-dir PATH]\n";
    return 2;
  }
  auto& log = Engine::Logger::Get("Vevidu.Game.Main");

  Engine::FrameLoopConfig config;
  config.backend = options.headless ? Engine::FrameLoopConfig::Backend::Null : Engine::FrameLoopConfig::Backend::Window;
  config.virtualClock = options.headless;
  config.dataDirectory = options.dataDirectory;
  Engine::FrameLoop loop(config);

  Vevidu::Game::AppServices services;
  Vevidu::Game::ParallelDependencyExecutor executor;
  executor.AddDependency(std::make_unique<Vevidu::Game::BootstrapDependencyAction>(services));
  executor.AddDependency(std::make_unique<Vevidu::Game::EngineInitDependencyAction>());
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
  services.TearDown();
  return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}
