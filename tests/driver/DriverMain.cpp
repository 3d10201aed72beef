#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "app/core/MainGame.h"
#include "app/environment/Environment.h"
#include "app/lobby/GameBoot.h"
#include "engine/app/FrameLoop.h"
#include "engine/device/App.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "tests/driver/ClientDriver.h"

namespace {

struct Options {
  std::filesystem::path dataDirectory;
  std::string deviceId;
  std::optional<std::uint32_t> seed;
  bool valid = true;
};

Options ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--data-dir" && hasValue) {
      options.dataDirectory = argv[++i];
    } else if (arg == "--device-id" && hasValue) {
      options.deviceId = argv[++i];
    } else if (arg == "--seed" && hasValue) {
      try {
        options.seed = static_cast<std::uint32_t>(std::stoul(argv[++i]));
      } catch (const std::exception&) {
        options.valid = false;
      }
    } else {
      options.valid = false;
    }
  }
  options.valid = options.valid && !options.dataDirectory.empty() && !options.deviceId.empty();
  return options;
}

// The complete lines waiting on standard input, without blocking; an ended
// input asks to quit, so a test that goes away takes its clients with it.
class InputLines {
 public:
  template <class Handle>
  void Drain(Handle&& handle) {
    pollfd input{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
    while (!ended_ && ::poll(&input, 1, 0) > 0) {
      std::array<char, 4096> chunk{};
      const ssize_t read = ::read(STDIN_FILENO, chunk.data(), chunk.size());
      if (read <= 0) {
        ended_ = true;
        break;
      }
      pending_.append(chunk.data(), static_cast<std::size_t>(read));
    }
    for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
      handle(std::string_view(pending_).substr(0, end));
      pending_.erase(0, end + 1);
    }
    if (ended_) handle("quit");
  }

 private:
  std::string pending_;
  bool ended_ = false;
};

}  // namespace

// A test client: boots the real game headless in its own data directory
// with its own device id, against the services the environment settings
// name, reports its milestones as JSON lines on standard output and takes
// commands on standard input (see ClientDriver). Logs go to standard error.
// Exits 0 when asked to quit, 2 on bad arguments or settings.
int main(int argc, char** argv) {
  const Options options = ReadOptions(argc, argv);
  if (!options.valid) {
    std::cerr << "usage: pellmora-driver --data-dir PATH --device-id ID [--seed N]\n";
    return 2;
  }
  Engine::App::SetDeviceUniqueId(options.deviceId);
  std::optional<Vevidu::Game::Shell::Environment> environment;
  try {
    environment = Vevidu::Game::GameBoot::LoadEnvironment(PELLMORA_APP_VERSION);
  } catch (const std::exception& error) {
    std::cerr << "pellmora-driver: " << error.what() << "\n";
    return 2;
  }
  Vevidu::Game::Shell::Environment::SetCurrent(&*environment);
  Vevidu::Game::GameBoot::TrustServices(*environment);

  Engine::FrameLoopConfig config;
  config.backend = Engine::FrameLoopConfig::Backend::Null;
  config.dataDirectory = options.dataDirectory;
  Engine::FrameLoop loop(config);
  Vevidu::Game::GameBoot::RegisterTemplates();
  Vevidu::Game::MainGame::RegisterBootScene(Vevidu::Game::GameBoot::Settings());
  Engine::SceneManager::Main().Load(Vevidu::Game::MainGame::BootSceneName);

  Vevidu::Game::Testing::ClientDriver driver([](const std::string& line) { std::cout << line << std::endl; },
                                             [&loop](bool paused) { loop.SetPaused(paused); }, options.seed);
  InputLines input;
  while (!driver.QuitRequested() && !Engine::App::IsQuitRequested()) {
    loop.Step();
    driver.Update();
    input.Drain([&](std::string_view line) { driver.Handle(line); });
    // The steps wait for the network in wall time; a frame need not spin.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The boot scene goes first, and with it every manager of the boot: the player is saved.
  Engine::World::Main().Reset();
  Vevidu::Game::Shell::Environment::SetCurrent(nullptr);
  return EXIT_SUCCESS;
}
