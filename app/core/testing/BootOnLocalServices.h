#pragma once

// Test support: the boot scene of one device running the game's start-up
// graph against the local services, in a data directory of its own, with
// the sample content pack. Each `Boot` after the first is the game's own
// `Restart`, a new run on the same device. The steps wait for the network in
// wall time, so every frame also lets a millisecond pass, and a frame of the
// waits moves the game's clock on only once every exchange out is answered
// or held by the services on purpose (`AwaitTheServices`).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/core/AppServices.h"
#include "app/core/MainGame.h"
#include "app/core/StartupContext.h"
#include "app/core/StartupGraph.h"
#include "app/environment/Environment.h"
#include "app/lobby/LocalPlayerDependencyAction.h"
#include "app/logging/LoggingConfigurationManager.h"
#include "app/startup/ParallelDependencyExecutor.h"
#include "common/hub/GameState.h"
#include "common/hub/testing/HubScope.h"
#include "common/testing/TempDirectory.h"
#include "engine/device/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/test/Harness.h"
#include "player/Player.h"
#include "player/rules/LevelManager.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"
#include "ui/UiTemplates.h"
#include "ui/core/UIManager.h"

#ifndef VEVIDU_SAMPLE_PACK
#error "VEVIDU_SAMPLE_PACK must name the sample content pack"
#endif

namespace Vevidu::Game::Testing {

class BootOnLocalServices : public ::testing::Test {
 protected:
  // Test values only; the game's own come from its settings. The session id
  // is the services' integrity salt, as the social service checks its tag.
  static constexpr const char* SaltHex = "0102030405060708090a0b0c0d";
  static constexpr const char* AdMediationKey = "test-ad-mediation-key";
  // Past the connect and stall time-outs the bed's client runs with.
  static constexpr std::chrono::seconds kRepliesBound{30};

  BootOnLocalServices() {
    std::filesystem::copy_file(VEVIDU_SAMPLE_PACK, bed.SeedsDirectory().parent_path() / "GameData.bin",
                               std::filesystem::copy_options::overwrite_existing);
    // The compiled texts the build puts beside the pack, which the content host serves as the run command's does:
    // without them the game falls back to its baked sheets after three failed downloads.
    std::filesystem::copy(std::filesystem::path(VEVIDU_SAMPLE_PACK).parent_path() / "Localization",
                          bed.SeedsDirectory().parent_path() / "Localization",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    Engine::Files::SetPersistentDataPath(data.Path());
    UseServices(bed.Host().BaseUrl(), bed.Host().CaFile().string(), bed.Host().Social().IntegritySalt());
    RegisterUiTemplates();
    MainGame::Settings boot;
    boot.MakeExecutor = [this](AppServices& services, StartupContext& startup) {
      context = &startup;
      ++graphs;
      services.AdjustStandInStore = adjustStore;
      if (prepare) prepare(startup);
      auto executor = std::make_shared<ParallelDependencyExecutor>();
      if (withLocalPlay) executor->AddDependency(std::make_unique<LocalPlayerDependencyAction>(services));
      AddStartupSteps(*executor, services, startup);
      return executor;
    };
    MainGame::RegisterBootScene(std::move(boot));
  }
  ~BootOnLocalServices() override {
    Engine::World::Main().Reset();
    LoggingConfigurationManager::Reset();
    Shell::Environment::SetCurrent(nullptr);
    Engine::HttpClient::Main().SetSettings({});
  }

  // The game goes to the services at that address, whose authority its HTTP client trusts; set before the boot.
  void UseServices(const std::string& baseUrl, const std::string& caFile, const std::string& integritySalt) {
    Engine::HttpClientSettings trust;
    trust.CertificateAuthorityFile = caFile;
    trust.StallTimeout = std::chrono::seconds(15);
    Engine::HttpClient::Main().SetSettings(trust);
    Shell::Environment::Settings settings;
    settings.ServicesBaseUrl = baseUrl;
    settings.CertificateAuthorityFile = caFile;
    settings.EnvName = "local";
    settings.AppId = 7001;
    settings.VediVaraSessionId = integritySalt;
    settings.SaveCipherSaltHex = SaltHex;
    settings.AdMediationKey = AdMediationKey;
    Shell::Environment::SetCurrent(nullptr);
    environment.emplace(Shell::Environment::Load("version=0.1.0\n", settings));
    Shell::Environment::SetCurrent(&*environment);
  }

  static bool AtHome() {
    const auto* ui = UIManager::Installed();
    return ui != nullptr && ui->IsSceneActive(MainGame::HomeSceneName);
  }
  static bool Panicked() { return MainGame::Instance() != nullptr && MainGame::Instance()->IsPanicked; }
  static const std::string& PanicMessage() { return MainGame::Instance()->LastPanickMessage; }
  // Puts the booted player at a level of the main ladder, as the experience of its matches would.
  static void ReachLevel(int level) {
    game::Player& record = GameState::Player()->Record();
    (*record.mutable_level_state())[LevelManager::PlayerLevelConfig].set_level_index(std::max(level, 1) - 1);
  }

  bool FramesUntil(const std::function<bool()>& done, int frames = 20000) {
    for (int frame = 0; frame < frames; ++frame) {
      if (done()) return true;
      AwaitTheServices();
      harness.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Until every exchange the game has out is answered, or held by the services on purpose (a fault's delay or
  // stall, whose time-outs on the game's clock are the test's point). A reply merely slow in wall time, as on a
  // loaded machine, so never lets the game's clock run past a time-out on it (a turn's) or a
  // wait's frames run out before it comes. Bounded past the client's own time-outs, which end any exchange.
  void AwaitTheServices() {
    const auto bound = std::chrono::steady_clock::now() + kRepliesBound;
    while (Engine::HttpClient::Main().ExchangesOut() > bed.Host().HeldOnPurpose() &&
           std::chrono::steady_clock::now() < bound) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  template <class T>
  T Await(const Engine::Task<T>& task) {
    EXPECT_TRUE(FramesUntil([&] { return task.IsCompleted(); }));
    return task.Result();
  }

  // Boots (the first time) or restarts the game and runs until home or a panic.
  void Boot() {
    if (MainGame::Instance() == nullptr) {
      Engine::SceneManager::Main().Load(MainGame::BootSceneName);
    } else {
      MainGame::Instance()->Restart();
    }
    WaitForTheBoot();
  }
  // Until the boot begun last is home or has panicked.
  void WaitForTheBoot() {
    const int before = graphs;
    ASSERT_TRUE(FramesUntil([&] { return graphs > before; }));
    ASSERT_TRUE(FramesUntil([] { return AtHome() || Panicked(); }));
  }
  void BootHome() {
    Boot();
    ASSERT_FALSE(Panicked()) << PanicMessage();
  }

  // Requests the services answered on that path and action (and status, when given).
  std::size_t Requests(const std::string& path, const std::string& action, int status = -1) {
    std::size_t count = 0;
    for (const auto& request : bed.Host().RecordedRequests()) {
      count += request.Path == path && request.Action == action && (status < 0 || request.Status == status) ? 1 : 0;
    }
    return count;
  }

  Engine::Harness harness;
  HubScope hubs;
  Tools::LocalServices::LocalServicesTestBed bed;
  Common::TempDirectory data;
  std::optional<Shell::Environment> environment;
  // The context of the boot begun last.
  StartupContext* context = nullptr;
  // Sets up each new boot's context before its steps run (the stand-ins' answers).
  std::function<void(StartupContext&)> prepare;
  // Changes the stand-in store's settings before each bootstrap makes it.
  std::function<void(Platform::Store::StandInStoreSettings&)> adjustStore;
  int graphs = 0;
  // The game's own graph also brings up local play first, with the match-play
  // service that the lobby's rows use; set before the first boot.
  bool withLocalPlay = false;
};

}  // namespace Vevidu::Game::Testing
