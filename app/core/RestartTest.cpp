#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "app/core/MainGame.h"
#include "app/core/testing/BootOnLocalServices.h"
#include "app/environment/Environment.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/testing/AddressSanitizer.h"
#include "common/text/Loc.h"
#include "content/EntityTemplateManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Task.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/test/Harness.h"
#include "game/events/events_view.pb.h"
#include "match/screen/IRewardedVideoAds.h"
#include "schema/game/events/ViewEventBus.h"
#include "services/social/SocialManager.h"
#include "tools/localservices/FaultRule.h"

namespace Vevidu::Game {
namespace {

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
  const void* accounts;
  const void* simulation;
  const void* regenerating;

  static HubSnapshot Take() {
    return {ServiceLocator::MainGame(),
            ServiceLocator::UI(),
            ServiceLocator::Time(),
            ServiceLocator::ViewEvents(),
            ServiceLocator::Assets(),
            ServiceLocator::S3Manager(),
            ServiceLocator::Preferences(),
            ServiceLocator::Sound(),
            ServiceLocator::Haptics(),
            ServiceLocator::GlobalEntityTemplateManager(),
            ServiceLocator::Manifest(),
            Common::Loc::Localizer(),
            ServiceLocator::UserAccountManager(),
            ServiceLocator::SimulationManager(),
            ServiceLocator::RegeneratingResourceManager()};
  }
  std::vector<const void*> All() const {
    return {mainGame, ui,        time,     viewEvents, assets,   s3,         preferences, sound,
            haptics,  templates, manifest, localizer,  accounts, simulation, regenerating};
  }
};

// The whole start-up graph booted twice in one process.
class RestartTest : public Testing::BootOnLocalServices {};

TEST_F(RestartTest, ASecondBootInTheSameProcessHasNewManagersAndNothingOfTheFirst) {
  BootHome();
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
    if (Common::FreedAddressesAreHeldBack) EXPECT_NE(after[i], before[i]);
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

// A view of the old scene whose flow looked a service up before its wait, as a
// dialog keeps a template across its grow delay or a store across its busy
// overlay's fade-in.
class ServiceReader : public Engine::Component {
  ENGINE_COMPONENT(ServiceReader)
 public:
  Engine::Task<void> ReadAfter(Engine::Task<void> wait, bool* resumed) {
    auto* templates = ServiceLocator::GlobalEntityTemplateManager();
    co_await wait;
    *resumed = true;
    // A freed manager here is a use after free, which the sanitizer reports.
    (void)templates->GetEntityTemplateName(1);
  }
};

// Restarts from the frame's update, as the resume check and the lifetime limit do.
class RestartOnUpdate : public Engine::Component {
  ENGINE_COMPONENT(RestartOnUpdate)
 protected:
  void OnUpdate() override {
    if (restarted_) return;
    restarted_ = true;
    MainGame::Instance()->Restart();
  }

 private:
  bool restarted_ = false;
};

// What finishes at the pump of the frame whose update restarts: the old scene
// is still in the world then, inactive, and its services are gone.
TEST_F(RestartTest, NoFlowOfTheOldSceneResumesIntoTheServicesTheRestartFreed) {
  struct Case {
    const char* name;
    Engine::Task<void> (*wait)();
  };
  const Case cases[] = {
      {"a zero-length delay", [] { return Engine::Delay(0); }},
      {"an answer posted to the pump",
       [] {
         Engine::Promise<void> answer;
         Engine::Post([answer]() mutable { answer.TrySetResult(); });
         return answer.GetTask();
       }},
  };
  BootHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(ServiceLocator::GlobalEntityTemplateManager(), nullptr);
    Engine::Node& view = Engine::Node::Create("OldSceneView");
    bool resumed = false;
    const Engine::Task<void> flow = view.AddComponent<ServiceReader>().ReadAfter(c.wait(), &resumed);
    view.AddComponent<RestartOnUpdate>();
    const int graphsBefore = graphs;
    ASSERT_TRUE(FramesUntil([&] { return graphs > graphsBefore && AtHome(); }));
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(flow.IsCompleted()) << "its awaiters heard that it ended";
  }
}

// What a flow of the old scene holds of a service across its wait and gives
// back as its locals go (a full-screen ad's mute, a lease on a manager):
// whether the service it looked up still stood when it gave it back.
class GivesBackAtItsEnd {
 public:
  explicit GivesBackAtItsEnd(bool* stood) : stood_(stood) {}
  GivesBackAtItsEnd(const GivesBackAtItsEnd&) = delete;
  GivesBackAtItsEnd& operator=(const GivesBackAtItsEnd&) = delete;
  ~GivesBackAtItsEnd() {
    *stood_ = templates_ != nullptr && ServiceLocator::GlobalEntityTemplateManager() == templates_;
    // A freed manager here is a use after free, which the sanitizer reports.
    if (*stood_) (void)templates_->GetEntityTemplateName(1);
  }

 private:
  EntityTemplateManager* templates_ = ServiceLocator::GlobalEntityTemplateManager();
  bool* stood_;
};

class ServiceHolder : public Engine::Component {
  ENGINE_COMPONENT(ServiceHolder)
 public:
  Engine::Task<void> HoldAcross(Engine::Task<void> wait, bool* stood) {
    const GivesBackAtItsEnd held(stood);
    co_await wait;
  }
};

// A flow of the old scene that is still waiting when the restart comes ends
// there, and its locals go while the services they reach still stand.
TEST_F(RestartTest, AFlowOfTheOldSceneEndsBeforeTheServicesItsLocalsReachGo) {
  BootHome();
  Engine::Node& view = Engine::Node::Create("OldSceneView");
  Engine::Promise<void> never;
  bool stood = false;
  const Engine::Task<void> flow = view.AddComponent<ServiceHolder>().HoldAcross(never.GetTask(), &stood);
  ASSERT_FALSE(flow.IsCompleted());

  MainGame::Instance()->Restart();
  EXPECT_TRUE(stood) << "the flow's locals went after the services they reach";
  ASSERT_TRUE(FramesUntil(AtHome));
  EXPECT_TRUE(flow.IsCompleted()) << "its awaiters heard that it ended";
}

// The stand-in's own full-screen ads: a restart while one shows tears the ad manager down under its spawner.
TEST_F(RestartTest, ARestartWhileAFullScreenAdShowsLeavesTheSoundOn) {
  while (environment->DoSimulatedAds()) environment->ToggleAdTestModeOverride();
  prepare = [](StartupContext& startup) {
    startup.ConsentSettings.inRegulatedRegion = false;
    startup.AdsSettings.fillRate = 1.0F;
  };
  BootHome();
  for (const bool rewarded : {true, false}) {
    SCOPED_TRACE(rewarded ? "rewarded video" : "interstitial");
    IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(FramesUntil(
        [ads, rewarded] { return rewarded ? ads->IsRewardedVideoAvailable() : ads->IsInterstitialReady(); }));
    AdPromptResult prompt{.ShouldShow = true, .Reason = "restart_test"};
    const auto shown = rewarded ? ads->Spawn(prompt, "restart_test", "", -1, false)
                                : ads->SpawnInterstitial(prompt, "view-restart", "restart_test");
    ASSERT_TRUE(FramesUntil([] { return Engine::Audio::Main().IsMutedAll(); }));

    MainGame::Instance()->Restart();
    ASSERT_TRUE(FramesUntil(AtHome));
    EXPECT_TRUE(shown.IsCompleted()) << "the caller heard the show's end";
    EXPECT_FALSE(Engine::Audio::Main().IsMutedAll());
  }
}

TEST_F(RestartTest, AResumeAfterALongSuspensionBootsTheWholeGraphAgainAndAShortOneOnlyRefreshes) {
  BootHome();
  const MainGame* game = MainGame::Instance();
  const auto matchPosts = [this] {
    return Requests(std::string(Services::Social::SocialManager::CompressedSocialPath), "Match");
  };

  // A short suspension: the same run, with the matches fetched again.
  std::size_t before = matchPosts();
  harness.Pause();
  Engine::Clock::Main().AdvanceRealtime(60);
  harness.Resume();
  ASSERT_TRUE(FramesUntil([&] { return matchPosts() > before; }));
  harness.Frame(30);
  EXPECT_EQ(graphs, 1);
  EXPECT_EQ(MainGame::Instance(), game);
  EXPECT_TRUE(AtHome());

  // Past the threshold: a new run through every step, with nothing of the old one.
  const HubSnapshot first = HubSnapshot::Take();
  harness.Pause();
  Engine::Clock::Main().AdvanceRealtime(901);
  harness.Resume();
  ASSERT_TRUE(FramesUntil([&] { return graphs == 2 && AtHome(); }));
  if (Common::FreedAddressesAreHeldBack) EXPECT_NE(MainGame::Instance(), game);
  EXPECT_FALSE(Panicked()) << PanicMessage();
  const auto old = first.All();
  const auto now = HubSnapshot::Take().All();
  for (std::size_t i = 0; i < now.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(now[i], nullptr);
    if (Common::FreedAddressesAreHeldBack) EXPECT_NE(now[i], old[i]);
  }
}

// A restart while a start-up request is held: the first run's request is
// delayed, the next run's answered at once. The held reply comes back to a
// step and a manager that are gone and resumes nothing (a resumed flow would
// touch freed memory, which the sanitizer reports).
TEST_F(RestartTest, ARestartWhileAStartUpRequestAwaitsItsReplyBootsTheNextRunHome) {
  struct Case {
    const char* path;
    const char* action;
    // The step has made its manager and sent the request in one go.
    bool (*sent)(const StartupContext& context);
  };
  const Case cases[] = {
      {"/Discover", "", [](const StartupContext& c) { return c.ProductCatalog != nullptr; }},
      {"/Identity", "CreateAccount", [](const StartupContext& c) { return c.Accounts != nullptr; }},
      // The identify step's wait on its storage session, and the social step's on its first reply.
      {"/Storage", "StorageSession", [](const StartupContext& c) { return c.Storage != nullptr; }},
      {"/SocialCompressed", "Init", [](const StartupContext& c) { return c.Social != nullptr; }},
  };
  // Wall time: the services hold the request on their own thread.
  constexpr std::chrono::milliseconds hold(1500);
  for (const Case& held : cases) {
    SCOPED_TRACE(held.path);
    bed.Host().Faults().Clear();
    bed.Host().Faults().Add({held.path, held.action, Tools::LocalServices::FaultKind::Delay, 0, hold});
    const int graphsBefore = graphs;
    const auto answered = [&] {
      std::size_t count = 0;
      for (const auto& request : bed.Host().RecordedRequests()) count += request.Path == held.path ? 1 : 0;
      return count;
    };
    const std::size_t answeredBefore = answered();
    if (MainGame::Instance() == nullptr) {
      Engine::SceneManager::Main().Load(MainGame::BootSceneName);
    } else {
      MainGame::Instance()->Restart();
    }
    ASSERT_TRUE(FramesUntil([&] { return context != nullptr && graphs > graphsBefore && held.sent(*context); }));
    MainGame::Instance()->Restart();
    WaitForTheBoot();
    ASSERT_FALSE(Panicked()) << PanicMessage();

    // The held reply comes back to the gone run within this case: once the
    // client has every reply of what it sent, the services have acted on the
    // held request too (a held storage session opened late would end the
    // sessions of the next case's run), and the next frames hand it over.
    ASSERT_TRUE(Engine::HttpClient::Main().AwaitReplies(std::chrono::seconds(30))) << "the held reply never came";
    EXPECT_GE(answered(), answeredBefore + 2) << "the held request and the next run's";
    harness.Frame(30);
    EXPECT_TRUE(AtHome());
    EXPECT_EQ(graphs, graphsBefore + 2);
  }
}

}  // namespace
}  // namespace Vevidu::Game
