#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "app/core/AppServices.h"
#include "app/core/MainGame.h"
#include "app/core/StartupGraph.h"
#include "app/environment/Environment.h"
#include "app/logging/LoggingConfigurationManager.h"
#include "app/startup/ParallelDependencyExecutor.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "common/testing/TempDirectory.h"
#include "common/text/Loc.h"
#include "engine/device/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/test/Harness.h"
#include "game/events/events_view.pb.h"
#include "schema/game/events/ViewEventBus.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"
#include "ui/UiTemplates.h"
#include "ui/core/UIManager.h"

#ifndef VEVIDU_SAMPLE_PACK
#error "VEVIDU_SAMPLE_PACK must name the sample content pack"
#endif

namespace Vevidu::Game {
namespace {

using Tools::LocalServices::LocalServicesTestBed;

// Every hub slot a boot fills, read at one moment.
struct HubSnapshot {
  const void* mainGame;
  const void* ui;
  const void* time;
  const void* viewEvents;
  const void* assets;
  const void* s3;
  const void* preferences;
  const void* sound;
  const void* haptics;
  const void* templates;
  const void* manifest;
  const void* localizer;

  static HubSnapshot Take() {
    return {ServiceLocator::MainGame(),    ServiceLocator::UI(),
            ServiceLocator::Time(),        ServiceLocator::ViewEvents(),
            ServiceLocator::Assets(),      ServiceLocator::S3Manager(),
            ServiceLocator::Preferences(), ServiceLocator::Sound(),
            ServiceLocator::Haptics(),     ServiceLocator::GlobalEntityTemplateManager(),
            ServiceLocator::Manifest(),    Common::Loc::Localizer()};
  }
  std::vector<const void*> All() const {
    return {mainGame, ui, time, viewEvents, assets, s3, preferences, sound, haptics, templates, manifest, localizer};
  }
};

// The boot scene running the whole start-up graph against the local
// services, in a data directory of its own. The steps wait for the network
// in wall time, so every frame also lets a millisecond pass.
class RestartTest : public ::testing::Test {
 protected:
  RestartTest() {
    std::filesystem::copy_file(VEVIDU_SAMPLE_PACK, bed.SeedsDirectory().parent_path() / "GameData.bin",
                               std::filesystem::copy_options::overwrite_existing);
    Engine::Files::SetPersistentDataPath(data.Path());
    Engine::HttpClientSettings trust;
    trust.CertificateAuthorityFile = bed.Host().CaFile().string();
    trust.StallTimeout = std::chrono::seconds(15);
    Engine::HttpClient::Main().SetSettings(trust);
    Shell::Environment::Settings settings;
    settings.ServicesBaseUrl = bed.Host().BaseUrl();
    settings.CertificateAuthorityFile = bed.Host().CaFile().string();
    settings.EnvName = "local";
    settings.AppId = 7001;
    environment = Shell::Environment::Load("version=0.1.0\n", settings);
    Shell::Environment::SetCurrent(&*environment);
    RegisterUiTemplates();
    MainGame::Settings boot;
    boot.MakeExecutor = [this](AppServices& services, StartupContext& context) {
      ++graphs;
      auto executor = std::make_shared<ParallelDependencyExecutor>();
      AddStartupSteps(*executor, services, context);
      return executor;
    };
    MainGame::RegisterBootScene(std::move(boot));
  }
  ~RestartTest() override {
    Engine::World::Main().Reset();
    LoggingConfigurationManager::Reset();
    Shell::Environment::SetCurrent(nullptr);
    Engine::HttpClient::Main().SetSettings({});
  }

  static bool AtHome() {
    const auto* ui = UIManager::Installed();
    return ui != nullptr && ui->IsSceneActive(MainGame::HomeSceneName);
  }

  bool FramesUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < 20000; ++frame) {
      if (done()) return true;
      harness.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  Engine::Harness harness;
  HubScope hubs;
  LocalServicesTestBed bed;
  Common::TempDirectory data;
  std::optional<Shell::Environment> environment;
  int graphs = 0;
};

TEST_F(RestartTest, ASecondBootInTheSameProcessHasNewManagersAndNothingOfTheFirst) {
  Engine::SceneManager::Main().Load(MainGame::BootSceneName);
  ASSERT_TRUE(FramesUntil(AtHome));
  ASSERT_FALSE(MainGame::Instance()->IsPanicked) << MainGame::Instance()->LastPanickMessage;
  const HubSnapshot first = HubSnapshot::Take();
  for (const void* slot : first.All()) EXPECT_NE(slot, nullptr);

  MainGame::Instance()->Restart();
  EXPECT_TRUE(GameState::IsRestarting());
  // Torn down at once: no hub reaches the first boot, before the scene even goes.
  for (const void* slot : HubSnapshot::Take().All()) EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(GameState::Player(), nullptr);

  ASSERT_TRUE(FramesUntil(AtHome));
  EXPECT_EQ(graphs, 2);
  EXPECT_FALSE(GameState::IsRestarting());
  const HubSnapshot second = HubSnapshot::Take();
  const auto before = first.All();
  const auto after = second.All();
  for (std::size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(after[i], nullptr);
    EXPECT_NE(after[i], before[i]);
  }
  // What the first boot subscribed to hears nothing more: a stale handler
  // would touch freed managers, which the sanitizer reports.
  game::ViewEvent updated;
  updated.mutable_remote_config_updated();
  ServiceLocator::ViewEvents()->RaiseEvent(updated, false);
  harness.Pause();
  harness.Resume();
  EXPECT_TRUE(FramesUntil([] { return true; }));
  harness.Frame(30);
  EXPECT_TRUE(AtHome());
}

}  // namespace
}  // namespace Vevidu::Game
