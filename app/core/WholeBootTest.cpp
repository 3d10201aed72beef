/*
 * Boots the whole game against the local services and checks the order of its start-up steps, the
 * screen it lands on, and how it handles failures, deep links, pauses and restarts. The base
 * fixture drives the frames and offers hooks such as `prepare` and `adjustStore`, which a test
 * sets before it boots. Step completions are read back from the log, which gathers lines from
 * every boot of a test, so tests with several boots compare counts before and after. Managers are
 * looked up in the hub again after a restart, as each boot makes its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/MainGame.h"
#include "app/core/StartupContext.h"
#include "app/core/testing/BootOnLocalServices.h"
#include "app/lobby/GameBoot.h"
#include "app/localization/LocalizationManager.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Clock.h"
#include "engine/core/TestLogSink.h"
#include "features/account/CreateAccountScreenView.h"
#include "features/ads/AdLadderManager.h"
#include "match/screen/IRewardedVideoAds.h"
#include "platform/appplatform/FirebaseApp.h"
#include "platform/appplatform/FirebaseRemoteConfig.h"
#include "platform/consent/ConsentSdk.h"
#include "platform/deeplinks/DeepLinks.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/store/StandInStore.h"
#include "player/Player.h"
#include "player/commands/FinalizeAccountSetupCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IIAPManager.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/loading/PanicPopup.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/MainScene.h"
#include "ui/testing/PhoneScreens.h"

namespace Vevidu::Game {
namespace {

using Platform::DeepLinks::DeepLinks;
using Platform::Notifications::LocalNotifications;

// The hash is built from the token, so links with different tokens differ in both: "first" comes
// with "hash-of-first".
Platform::DeepLinks::LinkParameters ResetLink(const std::string& token) {
  return {{"AppAction", "ConfirmResetPassword"}, {"token", token}, {"hash", "hash-of-" + token}};
}

// Every step of the graph and the prerequisites it waits for.
const std::map<std::string, std::vector<std::string>>& Prerequisites() {
  // Keys are the step names as CompletedSteps returns them, without the "DependencyAction" ending.
  // The table must be kept level with the real graph: a step added to the game but not here makes
  // the count checks fail.
  static const std::map<std::string, std::vector<std::string>> table = {
      {"Bootstrap", {}},
      {"ComplianceInit", {"Bootstrap", "IdentifyPlayer"}},
      {"FirebaseInit", {"ServiceDiscovery"}},
      {"ServiceDiscovery", {"EngineInit", "Bootstrap"}},
      {"ManifestLoad", {"EngineInit", "Bootstrap", "ServiceDiscovery"}},
      {"EngineInit", {"Bootstrap"}},
      {"IdentifyPlayer",
       {"EngineInit", "Bootstrap", "FirebaseInit", "RemoteConfigurationInit", "EntityTemplateInit",
        "ServiceDiscovery"}},
      {"IAPInit", {"EntityTemplateInit", "IdentifyPlayer"}},
      {"EntityTemplateInit", {"EngineInit", "Bootstrap", "ManifestLoad"}},
      {"LocalizationInit", {"IdentifyPlayer", "ManifestLoad", "RemoteConfigurationInit"}},
      {"FontsInit", {"Bootstrap", "LocalizationInit"}},
      {"PushNotification", {"IdentifyPlayer", "FirebaseInit", "SocialInit"}},
      {"ContentPrepare", {"IdentifyPlayer"}},
      {"RemoteConfigurationInit", {"ServiceDiscovery", "FirebaseInit", "EntityTemplateInit"}},
      {"AdvertisingInit", {"IdentifyPlayer", "ComplianceInit"}},
      {"EarlyATT", {"IdentifyPlayer", "SocialInit", "LocalizationInit", "FontsInit", "ComplianceInit"}},
      {"LogPlayerState", {"IdentifyPlayer", "SocialInit"}},
      {"SocialInit", {"IdentifyPlayer", "IAPInit", "EntityTemplateInit"}},
      {"MatchPrefetchInit", {"IdentifyPlayer", "FirebaseInit", "SocialInit", "LocalizationInit"}},
      {"InitializeResources", {"LogPlayerState", "RemoteConfigurationInit"}},
      {"FeatureBarInit", {"IdentifyPlayer", "SocialInit"}},
  };
  return table;
}

// The whole game booted against the local services, with the home scene's screens.
class WholeBootTest : public Testing::BootOnLocalServices {
 protected:
  // The notification centre is one object for the whole process, so it is emptied before and after
  // each test. A reminder left by another test would otherwise turn up among the scheduled days.
  WholeBootTest() {
    GameBoot::RegisterTemplates();
    LocalNotifications::Main().Reset();
  }
  ~WholeBootTest() override { LocalNotifications::Main().Reset(); }

  // The steps in the order the executor logged their completion, without "DependencyAction".
  std::vector<std::string> CompletedSteps() const {
    std::vector<std::string> steps;
    const std::string prefix = "Vevidu.Game.";
    const std::string suffix = "DependencyAction completed after ";
    // A line starting "Vevidu.Game.EngineInitDependencyAction completed after " has its suffix at
    // 22. The prefix is 12 long, so the 10 characters from 12 on are taken, giving "EngineInit".
    for (const auto& line : logs.Matching(suffix)) {
      const auto at = line.message.find(suffix);
      // Lines from elsewhere that merely contain the suffix are passed over. The prefix check also
      // keeps the subtraction below from going under zero.
      if (!line.message.starts_with(prefix) || at == std::string::npos) continue;
      steps.push_back(line.message.substr(prefix.size(), at - prefix.size()));
    }
    return steps;
  }

  // Null at any stage, with no UI, no scene or no screen, gives null instead of a crash. Tests
  // poll this while the game restarts, when any of them may be absent.
  static ScreenView* ActiveScreen() {
    auto* ui = UIManager::Installed();
    BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
    return scene != nullptr ? scene->GetActiveScreenView() : nullptr;
  }
  static std::string ActiveScreenId() {
    ScreenView* screen = ActiveScreen();
    return screen != nullptr ? screen->Id() : std::string();
  }
  // Null also when another kind of screen is active, so wait for the account screen with
  // ScreenShows before using the result.
  static const CreateAccountScreenView* AccountScreen() {
    return dynamic_cast<CreateAccountScreenView*>(ActiveScreen());
  }
  // Runs frames until the screen with this id is active and returns false if that does not happen
  // within the limit. It returns true at once if the screen is already showing.
  bool ScreenShows(const std::string& id) {
    return FramesUntil([&] { return ActiveScreenId() == id; }, 3000);
  }

  // Collects for the whole life of the fixture and is not cleared between boots.
  Engine::TestLogSink logs;
};

TEST_F(WholeBootTest, ANewPlayerBootsEveryStepToAccountCreationThenToTheLobbyWithLinksAndNotifications) {
  BootHome();
  const auto completed = CompletedSteps();
  // Together with the loop below this rules out repeats: if the sizes match and every step in the
  // table is found, no step can have completed twice and none is unknown to the table.
  EXPECT_EQ(completed.size(), Prerequisites().size());
  // Each step completed after every step it waits for.
  for (const auto& [step, prerequisites] : Prerequisites()) {
    const auto at = std::ranges::find(completed, step);
    ASSERT_NE(at, completed.end()) << step << " did not complete";
    // A prerequisite that did not complete is caught too, since its search gives end(), which is
    // not less than `at`.
    for (const auto& prerequisite : prerequisites)
      EXPECT_LT(std::ranges::find(completed, prerequisite), at) << step << " before " << prerequisite;
  }
  ASSERT_TRUE(ScreenShows(MainScene::CreateAccountViewId)) << ActiveScreenId();
  ASSERT_NE(AccountScreen(), nullptr);
  EXPECT_EQ(AccountScreen()->GetArgs().container, CreateAccountContainer::Account);
  EXPECT_FALSE(AccountScreen()->GetArgs().canExit);
  std::filesystem::create_directories("test-out");
  // The loading screen fades out over the home scene first.
  for (int frame = 0; frame < 180; ++frame) harness.Frame();
  for (const ScreenSize& size : kPhoneSizes) {
    harness.SetScreenSize(size.width, size.height);
    // A frame must run after the change of size, so that the screen is laid out anew before the
    // picture is taken.
    harness.Frame();
    EXPECT_TRUE(harness.Screenshot("test-out/boot-create-account-" + size.Name() + ".png"));
  }

  // Pause: the full schedule of reminders, in fire order.
  harness.Pause();
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(Engine::Clock::Main().UtcNow().time_since_epoch()).count();
  std::vector<std::int64_t> days;
  // Adding half a day before the whole division rounds to the nearest day. A reminder 604,790 s
  // ahead is ten seconds short of a week: plain division would give 6, but 647,990 / 86,400 gives
  // 7.
  for (const auto& entry : LocalNotifications::Main().Scheduled())
    days.push_back((entry.notification.fireTime - now + 43200) / 86400);
  // The retention reminders and the features' own, all in fire order. The
  // features time theirs on the game clock, which runs from the services' time
  // and not from this device's clock: measured from the game clock, none lies
  // further ahead than a season's start (60 days).
  ASSERT_GE(days.size(), 4U);
  EXPECT_TRUE(std::ranges::is_sorted(days));
  // std::ranges::includes needs both ranges sorted, which the line before has checked for `days`.
  // Other features' reminders may lie between these four.
  EXPECT_TRUE(std::ranges::includes(days, std::vector<std::int64_t>{1, 7, 14, 30}));
  EXPECT_LE(days.back(), 60);
  harness.Resume();
  harness.Frame(5);
  // `graphs` counts the start-up graphs begun in this test. It is 1 after the first boot, and
  // still 1 here because the pause and resume did not start another.
  EXPECT_EQ(graphs, 1) << "a short suspension does not restart";

  // The account is set up; the next start lands in the lobby.
  EXPECT_TRUE(Await(game::Enqueue(FinalizeAccountSetupCommand::Create())).successful());
  // A pause saves the player on the device.
  harness.Pause();
  harness.Resume();
  BootHome();
  EXPECT_TRUE(ScreenShows(MainScene::LobbyScreenViewId)) << ActiveScreenId();

  // A reset link during the start-up opens the change-password panel once home.
  MainGame::Instance()->Restart();
  // The second boot was graph 2, so the restart makes 3. Waiting for it makes sure the link
  // arrives during the new start-up and not in the game that is going down.
  ASSERT_TRUE(FramesUntil([&] { return graphs == 3; }));
  DeepLinks::Main().Deliver(ResetLink("during-boot"));
  // The wait ends on a panic as well, so a failed boot shows up in the next check without running
  // to the limit.
  ASSERT_TRUE(FramesUntil([] { return AtHome() || Panicked(); }));
  ASSERT_TRUE(ScreenShows(MainScene::CreateAccountViewId));
  EXPECT_EQ(AccountScreen()->GetArgs().container, CreateAccountContainer::ChangePassword);
  EXPECT_EQ(AccountScreen()->GetArgs().token, "during-boot");
  // The request to reset has been used up once the panel is open.
  EXPECT_FALSE(GameState::GoToResetPassword());

  // At home a link opens it at once.
  UIManager::Installed()->ActiveScene()->ShowScreen(MainScene::LobbyScreenViewId, {}, true);
  // The lobby has to be back first. The account screen is still up from the previous link, and
  // ScreenShows would otherwise succeed without the new link doing anything.
  ASSERT_TRUE(ScreenShows(MainScene::LobbyScreenViewId));
  DeepLinks::Main().Deliver(ResetLink("at-home"));
  ASSERT_TRUE(ScreenShows(MainScene::CreateAccountViewId));
  EXPECT_EQ(AccountScreen()->GetArgs().token, "at-home");

  // Two links while the game restarts: only the second is acted on.
  MainGame::Instance()->Restart();
  DeepLinks::Main().Deliver(ResetLink("first"));
  DeepLinks::Main().Deliver(ResetLink("second"));
  WaitForTheBoot();
  ASSERT_TRUE(ScreenShows(MainScene::CreateAccountViewId));
  EXPECT_EQ(AccountScreen()->GetArgs().token, "second");
}

TEST_F(WholeBootTest, StepFailuresEndInThePanicPopupWithTheirMessages) {
  struct Case {
    const char* name;
    std::function<void(StartupContext&)> prepare;
    std::string header;
    std::string message;
  };
  auto& firebase = Platform::AppPlatform::FirebaseApp::DefaultInstance();
  // The app platform fails before the localization starts, so it goes last.
  const std::vector<Case> cases = {
      {"app platform dependency missing",
       [&firebase](StartupContext&) {
         firebase.SetDependencyStatus(Platform::AppPlatform::DependencyStatus::UnavailableMissing);
       },
       "FirebaseInitDependencyAction load step failed",
       "Could not resolve all Firebase dependencies: UnavailableMissing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Boot hands the hook the new StartupContext, so the fault is in place before the Firebase
    // step runs.
    prepare = c.prepare;
    Boot();
    ASSERT_TRUE(Panicked());
    // The Firebase app is a process-wide instance, so it is made available again as soon as the
    // panic is there.
    firebase.SetDependencyStatus(Platform::AppPlatform::DependencyStatus::Available);
    EXPECT_EQ(PanicMessage(), c.message);
    EXPECT_EQ(MainGame::Instance()->LastPanickHeader, c.header);
    EXPECT_EQ(MainGame::Instance()->LastPanickSolution, PanicSolution::Restart);
    // The panic is recorded before its popup is active in the hierarchy, so the popup is waited
    // for separately.
    ASSERT_TRUE(FramesUntil([] { return MainGame::Instance()->PanicPopup->GetNode().ActiveInHierarchy(); }));
    // The steps still running finish before the next start tears their managers down.
    FramesUntil(
        [] {
          // No localization manager counts as finished, since the boot may have failed before one
          // was made.
          const auto* localization = MainGame::Instance()->Services()->Localization();
          return localization == nullptr || localization->IsFullyLoaded();
        },
        3000);
  }
}

TEST_F(WholeBootTest, AStoreWhoseInitialisationNeverEndsDoesNotHoldUpTheBoot) {
  auto settings = environment->GetSettings();
  settings.StoreReceiptKey = "test-store-receipt-key";
  // The new environment takes the place of the old one in the fixture's optional and is made
  // current before the first boot, so both passes of the loop run with the receipt key.
  environment = Shell::Environment::Load("version=0.1.0\n", settings);
  Shell::Environment::SetCurrent(&*environment);
  for (const auto answer : {Platform::Store::StoreInitAnswer::Never, Platform::Store::StoreInitAnswer::Completes}) {
    const bool answers = answer == Platform::Store::StoreInitAnswer::Completes;
    SCOPED_TRACE(answers ? "the store answers" : "the store never answers");
    // `answer` is captured by value because the hook is stored in the fixture and outlives this
    // pass of the loop.
    adjustStore = [answer](Platform::Store::StandInStoreSettings& store) { store.initAnswer = answer; };
    // The log still holds the steps of earlier boots. On the second pass the count goes from 21 to
    // 42, and the difference is again one full graph.
    const std::size_t before = CompletedSteps().size();
    BootHome();
    EXPECT_EQ(CompletedSteps().size() - before, Prerequisites().size());
    const IIAPManager* store = ServiceLocator::IapManager();
    ASSERT_NE(store, nullptr);
    // FramesUntil returns whether the condition came true, which must equal `answers`. The silent
    // store gets a short limit, as that wait always runs to its end, while the answering one may
    // take far longer and stops when it has loaded.
    EXPECT_EQ(FramesUntil([store] { return store->HasCompletedLoading(); }, answers ? 20000 : 200), answers);
  }
}

TEST_F(WholeBootTest, TheScreensRewardedVideosGoThroughTheSpawnerInTheEnvironmentsAdMode) {
  BootHome();
  IRewardedVideoAds* videos = ServiceLocator::RewardedVideos();
  ASSERT_NE(videos, nullptr);
  // Asserted first, because the steps below look for the confirm dialog, which only simulated ads
  // put up.
  ASSERT_TRUE(environment->DoSimulatedAds()) << "outside production the confirm dialog stands in";
  constexpr const char* cancel = "**/ConfirmDialog/Panel/CancelButton";
  const auto video = videos->Spawn(AdPromptResult{.ShouldShow = true, .Reason = "boot"}, "boot", "", -1, false);
  ASSERT_TRUE(FramesUntil([&] { return harness.Find(cancel).Exists(); }, 600));
  ASSERT_TRUE(harness.Tap(cancel));
  ASSERT_TRUE(FramesUntil([&] { return video.IsCompleted(); }, 600));
  // Cancelling is a proper end of the video and not an error: it finishes successfully but earns
  // no reward, so callers must look at both flags.
  EXPECT_TRUE(video.Result().FinishedSuccessfully);
  EXPECT_FALSE(video.Result().ShouldReward);

  MainGame::Instance()->Restart();
  WaitForTheBoot();
  EXPECT_NE(ServiceLocator::RewardedVideos(), nullptr) << "a restart makes the door again";
}

TEST_F(WholeBootTest, TheAdvertisingStepCollectsTheSampleLadderOncePerBoot) {
  BootHome();
  const AdLadderManager* ladders = ServiceLocator::AdLadders();
  ASSERT_NE(ladders, nullptr);
  EXPECT_EQ(ladders->AllAdLadders().count(KnownETs::FeatureW2ELadder), 1U);

  MainGame::Instance()->Restart();
  WaitForTheBoot();
  // Looked up again and not through `ladders`, which belongs to the boot before the restart.
  ASSERT_NE(ServiceLocator::AdLadders(), nullptr) << "a restart collects them again";
  EXPECT_EQ(ServiceLocator::AdLadders()->AllAdLadders().count(KnownETs::FeatureW2ELadder), 1U);
}

TEST_F(WholeBootTest, ARemoteConfigurationFailureEndsTheBootOnlyWhileItRuns) {
  auto& remoteSdk = Platform::AppPlatform::FirebaseRemoteConfig::DefaultInstance();
  // Each boot's load answers when the test says.
  std::optional<Engine::Promise<bool>> answer;
  prepare = [&answer](StartupContext& c) {
    // A promise can be answered only once, so each boot gets a new one. The load captures the
    // optional by reference and takes its task when called, after this line has filled it.
    answer.emplace();
    c.LoadRemoteConfiguration = [&answer](RemoteConfigurationManager&) { return answer->GetTask(); };
  };
  // A lambda, so that the log is counted afresh at each call.
  const auto identified = [this] { return logs.Matching("IdentifyPlayerDependencyAction completed after ").size(); };

  // False while the identify step waits on the services: the run ends, though
  // the remote-configuration step has completed.
  Engine::SceneManager::Main().Load(MainGame::BootSceneName);
  // Stops the boot halfway: the accounts exist, so the identify step is under way, and the check
  // below makes sure it has not completed.
  ASSERT_TRUE(FramesUntil([this] { return context != nullptr && context->Accounts != nullptr; }));
  ASSERT_EQ(identified(), 0U) << "the identify step still runs";
  // The step completes although the promise is still open, so it does not wait for the load. That
  // is how a failure can arrive after the step itself is done.
  EXPECT_FALSE(logs.Matching("RemoteConfigurationInitDependencyAction completed after ").empty());
  answer->SetResult(false);
  ASSERT_TRUE(FramesUntil([] { return AtHome() || Panicked(); }));
  ASSERT_TRUE(Panicked());
  EXPECT_EQ(PanicMessage(), "Failed to initialize remote configuration");
  EXPECT_EQ(MainGame::Instance()->LastPanickHeader, "RemoteConfigurationInitDependencyAction load step failed");
  EXPECT_EQ(MainGame::Instance()->LastPanickSolution, PanicSolution::Restart);
  // The identify step may still wait on the services: the restart drops it.

  // The same answer once home only shows in the log.
  BootHome();
  // BootHome reached home with this boot's promise unanswered, so the failure comes after the run
  // has ended and must not raise a panic.
  answer->SetResult(false);
  harness.Frame(30);
  EXPECT_FALSE(Panicked()) << PanicMessage();
  EXPECT_TRUE(AtHome());

  // A load that faults is only logged: the manager's own load, over a fetch that fails.
  prepare = nullptr;
  // With the hook cleared, the boot uses the manager's own load, and the failure must be armed
  // before that boot makes its fetch.
  remoteSdk.FailNextFetch("the configuration host is unreachable");
  BootHome();
  EXPECT_FALSE(logs.Matching("the configuration host is unreachable").empty());
  // The SDK object is shared by the whole process, so it is reset for the tests that follow.
  remoteSdk.Reset();
}

}  // namespace
}  // namespace Vevidu::Game
