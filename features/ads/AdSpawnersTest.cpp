/*
 * Runs the rewarded-video and interstitial spawners against a scripted ad SDK, a real
 * AdMediationManager, a UI harness and a player with a command pipeline. A test spawns an ad,
 * advances frames until the returned task completes, then checks the answer, the sound, the
 * spawner's node, the counted stats and the player's record. Many tests destroy the screen, the
 * spawner's object or the manager at a chosen moment, so the order of their lines is what they
 * test. The fixture shares services and settings through ServiceLocator and GameState, and its
 * destructor clears the ones it set to something.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "engine/audio/Audio.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "features/ads/AdLogCommands.h"
#include "features/ads/AdMediationManager.h"
#include "features/ads/AdSpawner.h"
#include "features/ads/ForcedPromptCommands.h"
#include "features/ads/SpawnInterstitial.h"
#include "features/ads/SpawnRewardedVideo.h"
#include "match/play/IAchievementsManager.h"
#include "platform/ads/StandInAds.h"
#include "player/Player.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/commands/SetFlagCommand.h"
#include "player/commands/SkipItExchangeCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/pipeline/PlayerCommandExecutionContext.h"
#include "player/ports/IExperimentManager.h"
#include "player/testing/BatchEndProbe.h"
#include "player/testing/MapExperiments.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

using Platform::Ads::LoadOutcome;
using Platform::Ads::ShowOutcome;
using Platform::Ads::StandInAds;
using Platform::Ads::StandInAdsSettings;

// The tests use the Android placements. The iOS entry is there because a document without both
// platforms is refused, and its mediation key is the least it needs.
constexpr const char* kSettings = R"({"applovin": {
  "iOS": {"MediationKey": "ios-key"},
  "Android": {"Enabled": true, "MediationKey": "android-key", "Placements": {
    "RewardedVideo": {"PlacementName": "rv-default", "Enabled": true},
    "OtherInterstitial": {"PlacementName": "itt-default", "Enabled": true}}}}})";
constexpr const char* kConfirm = "**/ConfirmDialog/Panel/";
// Counters that unlock the two features in Content(): a value of 1 opens the feature and 0 locks
// it, so a test switches a feature without rebuilding the content.
constexpr const char* kSkipItsOpen = "skip_its_open";
constexpr const char* kAppOpenIttOpen = "app_open_itt_open";

using Testing::MapExperiments;

// Records each scoring attempt instead of acting on it, so a test can tell a watched video from
// one that a skip-it replaced by whether the list is empty.
class CountingAchievements : public IAchievementsManager {
 public:
  Engine::Task<void> TryScore(game::AchievementScoreActionType type, std::optional<game::AchievementScoreValues>,
                              std::int32_t increment) override {
    Scored.push_back({type, increment});
    return Engine::CompletedTask();
  }
  // A report's step scores as any attempt does; the step's mark is the real manager's.
  Engine::Task<bool> TryScoreReportStep(game::MatchEndReportStep, game::AchievementScoreActionType type,
                                        std::optional<game::AchievementScoreValues> values,
                                        std::int32_t increment) override {
    co_await TryScore(type, std::move(values), increment);
    co_return true;
  }
  std::vector<std::pair<game::AchievementScoreActionType, std::int32_t>> Scored;
};

// A spawner whose display throws instead of answering.
class ThrowingSpawner : public AdSpawner {
  ENGINE_COMPONENT(ThrowingSpawner)
 public:
  // The claim is dereferenced unchecked, so this needs the ads to be free when it is called.
  Engine::Task<VideoAdDisplayResult> Start(AdMediationManager& ads) { return Begin(*ads.ClaimFullScreenAd()); }

 protected:
  Engine::Task<VideoAdDisplayResult> Display(AdMediationManager&) override { return Throw(); }
  void LogFinished(const VideoAdDisplayResult&) override {}

 private:
  static Engine::Task<VideoAdDisplayResult> Throw() {
    // The wait comes first so that the exception arrives after the spawner has been through a
    // frame and muted the sound; the test then sees the unmute happen on the error path.
    co_await Engine::Delay(100);
    throw std::runtime_error("the SDK went away");
  }
};

// A spawner whose display answers when the test says.
class HeldSpawner : public AdSpawner {
  ENGINE_COMPONENT(HeldSpawner)
 public:
  Engine::Task<VideoAdDisplayResult> Start(AdMediationManager& ads) { return Begin(*ads.ClaimFullScreenAd()); }
  // Completing this promise is the display's answer, which lets a test act in the gap between that
  // answer and the frame step that hands it back.
  Engine::Promise<VideoAdDisplayResult> Shown;

 protected:
  Engine::Task<VideoAdDisplayResult> Display(AdMediationManager&) override { return Shown.GetTask(); }
  void LogFinished(const VideoAdDisplayResult&) override {}
};

// Each granted reward raises this flag by one, so its value is the number of rewards that went
// through. Tests that repeat rounds set it back to 0 first.
constexpr const char* kVideoReward = "video_reward";

// The caller's reward for a video, paying the skip-it that stood in for it, if one did.
game::PlayerCommand Reward(const VideoAdDisplayResult& result, const Player& player) {
  return SkipItExchangeCommand::Create(SetFlagCommand::CreateIncrement(player, kVideoReward, 1), result.SkipItSource);
}

// A caller that grants its own reward as soon as the video's answer says so.
Engine::Task<void> WatchAndGrant(Engine::Task<VideoAdDisplayResult> video, const Player& player) {
  // A free function has no owner to end it, so this caller still hears the answer when screens and
  // nodes go. The player is held by reference and must outlive the flow.
  const VideoAdDisplayResult result = co_await video;
  if (result.ShouldReward) co_await game::Enqueue(Reward(result, player));
}

// A screen whose flow, bound to it, grants its reward on hearing the video's answer.
class RewardScreen {
 public:
  Engine::Task<void> WatchAndGrant(Engine::Task<VideoAdDisplayResult> video, const Player& player) {
    const VideoAdDisplayResult result = co_await video;
    if (result.ShouldReward) co_await game::Enqueue(Reward(result, player));
  }
  // The scope ties the member coroutine to this object: destroying the screen ends a flow that is
  // still waiting, and the lines after its co_await then never run.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;
};

// Builds the game content the fixture's player runs on. Both features are locked until their
// counter reaches 1, so a test that needs one must raise the counter itself.
TestContentPack Content() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::ResourceSkipIts, 0, 100);
  // The skip-it feature opens with a counter, so a test can lock it.
  *pack.Add(KnownETs::FeatureSkipIts, "e_feature_skip_its", {game::Feature})
       .mutable_components()
       ->mutable_feature()
       ->mutable_requirements()
       ->add_unlock() = TestResources::Check(game::CounterRequirement, game::GreaterThanOrEqualTo, 1, kSkipItsOpen);
  // The app-open interstitial, unpaced, opens with a counter too.
  auto& appOpenItt =
      *pack.Add(KnownETs::FeatureAppOpenAdsItt, "e_feature_app_open_ads_itt", {game::Feature}).mutable_components();
  *appOpenItt.mutable_feature()->mutable_requirements()->add_unlock() =
      TestResources::Check(game::CounterRequirement, game::GreaterThanOrEqualTo, 1, kAppOpenIttOpen);
  // Calling the accessor is enough to make the sub-message present, with its fields left at their
  // defaults, which is what leaves this interstitial unpaced.
  appOpenItt.mutable_ad_tuning();
  return pack;
}

std::filesystem::path ScreenshotDirectory() {
  auto directory = std::filesystem::path(::testing::TempDir()) / "ad-spawners";
  std::filesystem::create_directories(directory);
  return directory;
}

// The UI first, so the player and its clock sit over its harness.
class AdSpawnersTest : public ::testing::Test {
 protected:
  AdSpawnersTest() : ui(Engine::HarnessConfig{}), bed(Content()) {
    auto experiments = std::make_unique<MapExperiments>();
    // Ownership passes to the player on the next line. The raw pointer stays usable for changing
    // variants as long as the player keeps this experiment manager.
    experiments_ = experiments.get();
    bed.Player().SetExperiments(std::move(experiments));
    AdLogCommands::Register(bed.Registry);
    ForcedPromptCommands::Register(bed.Registry);
    ServiceLocator::SetAchievements(&achievements);
    GameState::SetRawAdPlatformConfiguration(kSettings);
    GameState::SetRawAdConfiguration("");
    // Comes last because the manager is created and initialised here, and it needs the settings
    // text, the achievements and the registered commands to be in place.
    StartAds();
  }
  ~AdSpawnersTest() override {
    // The manager goes first, while the services it may use are still registered. The achievements
    // pointer is cleared next because it points at a member of this fixture.
    ads.reset();
    ServiceLocator::SetAchievements(nullptr);
    GameState::SetRawAdPlatformConfiguration("");
  }

  // A new ad SDK and its manager, initialised.
  void StartAds() {
    // The old manager holds a reference to the old SDK, so it must go before the SDK is replaced.
    // Tests that destroy the manager call StartAds again at the start of each round.
    ads.reset();
    sdk = std::make_unique<StandInAds>(StandInAdsSettings{.initSeconds = 1.0, .fillRate = 1.0F, .loadSeconds = 0.5});
    sdk->Script("rv-default").ShowsByDefault(ShowOutcome::Watched(2));
    sdk->Script("itt-default").ShowsByDefault(ShowOutcome::Watched(2));
    AdMediationDependencies dependencies;
    // Reads the member at each call, so a test can switch to simulated ads after the manager has
    // been built.
    dependencies.DoSimulatedAds = [this] { return simulated; };
    dependencies.ShowAdBreakScreen = [this] {
      // The text records the order as well as the call. If the interstitial's node already exists
      // when the screen goes up, the entry differs from plain "up" and the comparison in the test
      // fails.
      adBreak.push_back(ui.Harness.Find(SpawnInterstitial::NodeName).Exists() ? "up after the ad" : "up");
      return adBreakStands ? adBreakStands() : Engine::CompletedTask();
    };
    dependencies.HideAdBreakScreen = [this] {
      // Likewise, taking the screen down while the ad is still showing leaves an entry other than
      // plain "down".
      adBreak.push_back(sdk->IsAdOnScreen() ? "down during the ad" : "down");
      return Engine::CompletedTask();
    };
    ads = std::make_unique<AdMediationManager>(*sdk, std::move(dependencies));
    const auto init = ads->Init();
    // Two seconds cover the one second of initialisation and the half second of a first load, so
    // tests start with an ad ready.
    Run(2);
    EXPECT_TRUE(init.IsCompleted() && init.Result());
  }

  // Frames of the game for `seconds`: the harness's loop, then the command pipeline.
  void Run(double seconds) {
    // The added frame means a run is never empty: Run(0.05) plays 2 frames, and Run(0.5) plays 11.
    const int frames = static_cast<int>(seconds / 0.05) + 1;
    for (int i = 0; i < frames; ++i) {
      ui.Harness.Advance(0.05);
      bed.Manager().Update();
    }
  }
  template <class T>
  bool RunUntil(const Engine::Task<T>& task, double seconds = 30) {
    // Stops as soon as the task completes, so checks made straight afterwards see the state close
    // to the moment of the answer. A task that never completes gives false after the bound instead
    // of hanging the test.
    for (double waited = 0; waited < seconds && !task.IsCompleted(); waited += 0.05) Run(0.05);
    return task.IsCompleted();
  }
  // The pointers lead into the recorded calls themselves. They are good only until more calls are
  // recorded or the list is cleared, so use them before running further frames.
  std::vector<const StatsProperties*> Counted(StatsAction action) const {
    std::vector<const StatsProperties*> found;
    for (const auto& call : bed.Stats.Counts)
      if (call.Action == action) found.push_back(&call.Properties);
    return found;
  }
  std::int32_t SkipIts() { return bed.Player().GetResourceValue(KnownETs::ResourceSkipIts, GameTime::Now(), true); }
  // Writes the wallet in the record directly, without a command, so it takes effect even while the
  // command queue is held.
  void SetSkipIts(std::int32_t count) { (*bed.Record().mutable_wallet())[KnownETs::ResourceSkipIts] = count; }
  bool DialogShown() { return ui.Harness.Find(std::string(kConfirm) + "CancelButton").Exists(); }
  // An amount of -1 stands for no amount. The placement "wheel" is also the value that
  // SkipItSource carries when a skip-it stands in, and the prompt reason found in the stats.
  Engine::Task<VideoAdDisplayResult> Rewarded(bool tryUseSkipIts = false, std::optional<std::string> currency = {},
                                              int amount = -1, SpawnRewardedVideo::SkipItsInterrupt interrupt = {}) {
    return SpawnRewardedVideo::Spawn(*ads, AdPromptResult{.ShouldShow = true, .Reason = "wheel"}, "wheel",
                                     std::move(currency), amount, tryUseSkipIts, std::move(interrupt));
  }

  UiTestBed ui;
  PlayerTestBed bed;
  MapExperiments* experiments_ = nullptr;
  CountingAchievements achievements;
  bool simulated = false;
  // What the ad-break screen was told, in order; how long it stands (none: not at all).
  std::vector<std::string> adBreak;
  std::function<Engine::Task<void>()> adBreakStands;
  // The manager refers to the SDK, so the SDK is declared first and destroyed last.
  std::unique_ptr<StandInAds> sdk;
  std::unique_ptr<AdMediationManager> ads;
};

// Goes through the conditions for a skip-it: the feature open, the caller allowing it, and one
// held or obtained from the dialog, which opens only for variant 2 with none held. When any of
// them fails, the real video plays and is rewarded, so ShouldReward is true in each row and the
// other fields tell the two apart.
TEST_F(AdSpawnersTest, ASkipItStandsInForTheVideoOnlyWhenAllowedOpenAndHeld) {
  struct Case {
    const char* name;
    bool open;
    bool tryUseSkipIts;
    std::int32_t held;
    std::int32_t variant;    // of "feature_skip_its"
    std::int32_t interrupt;  // skip-its the interrupt dialog gives; -1: it must not open
    bool stoodIn;
  };
  const std::vector<Case> cases = {
      {"feature locked", false, true, 1, 0, -1, false},
      {"not allowed", true, false, 1, 0, -1, false},
      {"one held", true, true, 1, 0, -1, true},
      {"none held, variant 2, the dialog gives one", true, true, 0, 2, 1, true},
      {"none held, variant 2, the dialog gives none", true, true, 0, 2, 0, false},
      {"none held, another variant", true, true, 0, 1, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    (*bed.Record().mutable_counters())[kSkipItsOpen] = c.open ? 1 : 0;
    SetSkipIts(c.held);
    experiments_->Variants["feature_skip_its"] = c.variant;
    bed.Stats.Counts.clear();
    achievements.Scored.clear();
    int interrupts = 0;
    // The row is captured by copy and the counter by reference. The round waits for the spawn to
    // complete, so the counter is still there whenever the callback runs.
    auto interrupt = [&, c]() {
      ++interrupts;
      SetSkipIts(SkipIts() + c.interrupt);
      return Engine::CompletedTask();
    };
    const auto spawn = Rewarded(c.tryUseSkipIts, std::nullopt, -1, interrupt);
    ASSERT_TRUE(RunUntil(spawn));
    Run(0.1);
    const VideoAdDisplayResult& result = spawn.Result();
    EXPECT_TRUE(result.ShouldReward);
    EXPECT_EQ(interrupts, c.interrupt < 0 ? 0 : 1);
    EXPECT_EQ(result.SkipItSource, c.stoodIn ? std::optional<std::string>("wheel") : std::nullopt);
    EXPECT_EQ(result.ViewId.has_value(), !c.stoodIn);
    EXPECT_EQ(Counted(StatsAction::rewarded_attempt_to_show).empty(), c.stoodIn);
    EXPECT_EQ(achievements.Scored.empty(), c.stoodIn) << "a skip-it standing in scores nothing";
    // No reward is enqueued here, so the count stays where the dialog left it. With none held and
    // one given, it goes from 0 to 1 and remains 1.
    EXPECT_EQ(SkipIts(), c.held + (c.interrupt > 0 ? c.interrupt : 0)) << "the caller's reward spends it";
    // Longer than the half-second load, so that the next round can find an ad ready again.
    Run(1);
  }
}

// Two video buttons tapped while another screen's command holds the queue: one skip-it pays for one reward. A second
// spawn in the same frame finds an ad under way; one in a later frame, before the first reward ran, hears the same
// skip-it stand in, and its reward, finding none left to pay with, is not granted.
TEST_F(AdSpawnersTest, OneSkipItPaysForOneRewardHoweverManySpawnsHearIt) {
  (*bed.Record().mutable_counters())[kSkipItsOpen] = 1;
  // The handler captures this variable by reference and takes its task when the command executes.
  // Each round can therefore put in a fresh promise without registering the handler again.
  Engine::Promise<game::PlayerCommandResult> held;
  bed.Registry.Register(game::PlayerCommand::kAdmin,
                        [&held](Player&, const game::PlayerCommand&, const game::PlayerCommandBatch&,
                                PlayerCommandExecutionContext&) { return held.GetTask(); });
  for (const bool sameFrame : {true, false}) {
    SCOPED_TRACE(sameFrame ? "the second spawn in the same frame" : "the second spawn a frame later");
    SetSkipIts(1);
    (*bed.Record().mutable_flags())[kVideoReward] = 0;
    held = Engine::Promise<game::PlayerCommandResult>();
    game::PlayerCommand hold;
    hold.mutable_admin();
    const auto holding = game::Enqueue(std::move(hold));
    // Lets the admin command start executing. From here the queue is blocked, and the rewards
    // enqueued below wait behind it.
    Run(0.1);
    const auto first = Rewarded(true);
    const auto firstCaller = WatchAndGrant(first, bed.Player());
    if (!sameFrame) Run(0.1);
    const auto second = Rewarded(true);
    const auto secondCaller = WatchAndGrant(second, bed.Player());
    // No frames run between the second spawn and this check: with a skip-it held, a spawn answers
    // within the call, and a spawn refused as busy does too.
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    EXPECT_TRUE(first.Result().ShouldReward);
    EXPECT_EQ(second.Result().ShouldReward, !sameFrame) << "in the same frame the ads are still claimed";
    // Releases the queue. In the later-frame round both rewards are waiting: the first takes the
    // count from 1 to 0 and the second finds nothing to pay with. In the same-frame round only the
    // first was enqueued.
    held.TrySetResult(game::PlayerCommandResultOK());
    ASSERT_TRUE(RunUntil(firstCaller));
    ASSERT_TRUE(RunUntil(secondCaller));
    EXPECT_EQ(SkipIts(), 0);
    EXPECT_EQ(bed.Player().GetFlag(kVideoReward, 0), 1) << "one reward for the one skip-it";
    // The reward that could not be paid for must be turned down as an ordinary result, not as a
    // failure of the game.
    EXPECT_TRUE(bed.Game.Panics.empty());
    EXPECT_FALSE(ads->FullScreenAdUnderWay());
  }
}

// The skip-it goes in the batch of the reward it stands for, at once or after the skip-it dialog: a game killed at
// any point keeps both or neither.
TEST_F(AdSpawnersTest, ASkipItGoesInTheBatchOfTheRewardItStandsFor) {
  (*bed.Record().mutable_counters())[kSkipItsOpen] = 1;
  experiments_->Variants["feature_skip_its"] = 2;
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held ? "a skip-it held" : "one got from the dialog");
    SetSkipIts(held ? 1 : 0);
    (*bed.Record().mutable_flags())[kVideoReward] = 0;
    auto interrupt = [this]() -> Engine::Task<void> {
      // The skip-it is set before the wait, so the probe's condition already holds if a batch ends
      // while the dialog is open: one skip-it with no reward, or none with the reward.
      SetSkipIts(1);
      return Engine::Delay(100);
    };
    // Checks at each batch end that exactly one of the two is there. Spending the skip-it in a
    // separate batch would show a moment with neither, even if the final counts were right.
    BatchEndProbe probe(bed.Player(), [this] {
      EXPECT_EQ(SkipIts() == 0, bed.Player().GetFlag(kVideoReward, 0) == 1) << "the skip-it and the reward apart";
    });
    const auto caller = WatchAndGrant(Rewarded(true, std::nullopt, -1, interrupt), bed.Player());
    ASSERT_TRUE(RunUntil(caller));
    Run(0.5);
    EXPECT_EQ(SkipIts(), 0);
    EXPECT_EQ(bed.Player().GetFlag(kVideoReward, 0), 1);
    // Without this the test could pass because the probe never looked at anything.
    EXPECT_GT(probe.CommandsSeen(), 0);
    EXPECT_FALSE(ads->FullScreenAdUnderWay());
  }
}

// A skip-it is spent only for a caller that hears the answer: one whose screen went before grants nothing, so it
// keeps the skip-it; one whose screen goes just after hearing has its reward, and the skip-it goes.
TEST_F(AdSpawnersTest, ASkipItIsSpentOnlyWhenItsAnswerReachesACallerThatStillListens) {
  (*bed.Record().mutable_counters())[kSkipItsOpen] = 1;
  experiments_->Variants["feature_skip_its"] = 2;
  enum class Goes { WhileTheDialogIsOpen, InTheFrameOfTheAnswer, AfterHearingTheAnswer };
  struct Case {
    const char* name;
    Goes goes;
    bool heard;
  };
  const std::vector<Case> cases = {
      {"the screen goes while the dialog is open", Goes::WhileTheDialogIsOpen, false},
      {"the screen goes in the frame of the answer, before it", Goes::InTheFrameOfTheAnswer, false},
      {"the screen goes just after hearing the answer", Goes::AfterHearingTheAnswer, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetSkipIts(0);
    (*bed.Record().mutable_flags())[kVideoReward] = 0;
    Engine::Promise<void> dialogClosed;
    // The dialog stays open until the test completes this promise, which fixes the moment of the
    // answer relative to the screen's end.
    auto interrupt = [&dialogClosed]() { return dialogClosed.GetTask(); };
    auto screen = std::make_unique<RewardScreen>();
    const auto caller = screen->WatchAndGrant(Rewarded(true, std::nullopt, -1, interrupt), bed.Player());
    Run(0.2);
    if (c.goes == Goes::WhileTheDialogIsOpen) {
      screen.reset();
      Run(0.2);
    }
    // The dialog gives a skip-it and closes.
    SetSkipIts(1);
    // Here the screen goes before the promise completes, with no frame between, so the answer
    // finds nobody listening although a skip-it is available.
    if (c.goes == Goes::InTheFrameOfTheAnswer) screen.reset();
    dialogClosed.TrySetResult();
    // Does nothing if the screen has already gone. In the last row the caller hears the answer
    // inside TrySetResult and enqueues its reward there, so ending the screen now comes too late
    // to stop it.
    screen.reset();
    Run(0.5);
    // A flow whose screen has gone still completes; it ends without reaching its reward.
    EXPECT_TRUE(caller.IsCompleted());
    EXPECT_EQ(bed.Player().GetFlag(kVideoReward, 0), c.heard ? 1 : 0);
    EXPECT_EQ(SkipIts(), c.heard ? 0 : 1) << "a skip-it goes only for a reward";
    EXPECT_FALSE(ads->FullScreenAdUnderWay());
  }
}

// A caller that hears the answer and then refuses its reward (its offer went meanwhile) grants nothing: the
// skip-it that stood in for the video stays.
TEST_F(AdSpawnersTest, ASkipItStaysWhenTheCallerRefusesTheRewardItStoodInFor) {
  (*bed.Record().mutable_counters())[kSkipItsOpen] = 1;
  SetSkipIts(1);
  // The answer is read but never passed to WatchAndGrant, so no command is enqueued. That is how a
  // caller refuses here.
  const auto spawn = Rewarded(true);
  ASSERT_TRUE(RunUntil(spawn));
  EXPECT_TRUE(spawn.Result().ShouldReward);
  Run(1);
  EXPECT_EQ(SkipIts(), 1) << "no reward, no skip-it spent";
  EXPECT_FALSE(ads->FullScreenAdUnderWay());
}

// The manager goes (a restart's teardown) while the skip-it dialog is open: a skip-it got from it still stands in,
// and without one no video is tried on the manager that went.
TEST_F(AdSpawnersTest, AManagerThatGoesWhileTheSkipItDialogIsOpenIsNotReachedAfterIt) {
  (*bed.Record().mutable_counters())[kSkipItsOpen] = 1;
  experiments_->Variants["feature_skip_its"] = 2;
  for (const std::int32_t given : {0, 1}) {
    SCOPED_TRACE(given == 0 ? "the dialog gives none" : "the dialog gives one");
    StartAds();
    SetSkipIts(0);
    Engine::Promise<void> dialogClosed;
    auto interrupt = [&dialogClosed]() { return dialogClosed.GetTask(); };
    const auto spawn = Rewarded(true, std::nullopt, -1, interrupt);
    Run(0.2);
    // The spawn is waiting on the dialog at this point, so what follows must do without the
    // manager it was given.
    ads.reset();
    Run(0.2);
    SetSkipIts(given);
    dialogClosed.TrySetResult();
    ASSERT_TRUE(RunUntil(spawn, 5));
    // With one skip-it given, the answer needs no ads at all and still rewards. With none, the
    // only way on would be a video, which ends in "no_ad_manager".
    EXPECT_EQ(spawn.Result().ShouldReward, given == 1);
    EXPECT_EQ(spawn.Result().SkipItSource.has_value(), given == 1);
    if (given == 0) EXPECT_EQ(spawn.Result().ErrorMessage, "no_ad_manager");
    EXPECT_FALSE(ui.Harness.Find(SpawnRewardedVideo::NodeName).Exists()) << "no video";
  }
}

// In a restart's order (the old scene made inactive, then the services torn down), the manager ends its display
// flows before its teardown: the show's answer comes at the next task pump, never inside the manager's destructor,
// where the restart is still tearing the services down.
TEST_F(AdSpawnersTest, AShowsAnswerWaitsForTheNextPumpWhenTheManagerGoesInARestartsOrder) {
  for (const bool rewarded : {true, false}) {
    SCOPED_TRACE(rewarded ? "video" : "interstitial");
    StartAds();
    const char* nodeName = rewarded ? SpawnRewardedVideo::NodeName : SpawnInterstitial::NodeName;
    const auto spawn = rewarded ? Rewarded()
                                : SpawnInterstitial::Spawn(*ads, AdPromptResult{.ShouldShow = true, .Reason = "x"},
                                                           "view-5", "level_end");
    Run(0.5);
    Engine::Node& object = ui.Harness.Find(nodeName).One();
    // Deactivating runs OnDisable, which unmutes while the sound manager is still registered. The
    // display has not answered yet, so nothing is handed back here.
    object.SetActive(false);
    ads.reset();
    // No frame has run since the reset, so a completed task here could only have been answered
    // during the teardown.
    EXPECT_FALSE(spawn.IsCompleted()) << "answered inside the manager's destructor";
    // Destruction is requested but not forced, so the object may still exist, inactive, when the
    // answer arrives. Run has to cope with that as well as with an object already gone.
    Engine::Object::Destroy(&object);
    ASSERT_TRUE(RunUntil(spawn, 1)) << "answered at the next pump";
    EXPECT_FALSE(spawn.Result().FinishedSuccessfully);
    EXPECT_FALSE(Engine::Audio::Main().IsMutedAll());
  }
}

TEST_F(AdSpawnersTest, AWatchedVideoIsCountedMutedAndHandedBackAfterItsObjectGoes) {
  experiments_->Variants["itt_aggro_v2"] = 2;
  // Drops what the fixture's own start-up may have counted, so the sizes checked below belong to
  // this video.
  bed.Stats.Counts.clear();
  const auto spawn = Rewarded(false, "gems", 5);
  EXPECT_TRUE(ui.Harness.Find(SpawnRewardedVideo::NodeName).Exists());
  // The scripted ad lasts 2 seconds, so half a second in it is still playing and the frame step
  // that mutes has passed.
  Run(0.5);
  EXPECT_TRUE(Engine::Audio::Main().IsMutedAll()) << "muted while the ad plays";
  ASSERT_TRUE(RunUntil(spawn));
  EXPECT_FALSE(Engine::Audio::Main().IsMutedAll());
  // The object is only marked for destruction when the answer is handed back, so it takes a
  // further frame to disappear.
  Run(0.1);
  EXPECT_FALSE(ui.Harness.Find(SpawnRewardedVideo::NodeName).Exists());
  const VideoAdDisplayResult& result = spawn.Result();
  EXPECT_TRUE(result.ShouldReward);
  ASSERT_EQ(Counted(StatsAction::rewarded_attempt_to_show).size(), 1U);
  const StatsProperties& attempt = *Counted(StatsAction::rewarded_attempt_to_show)[0];
  EXPECT_EQ(std::get<std::string>(attempt.at(StatsProp::reward_type)), "gems");
  EXPECT_EQ(std::get<std::int32_t>(attempt.at(StatsProp::reward_count)), 5);
  EXPECT_EQ(std::get<std::string>(attempt.at(StatsProp::prompt_reason)), "wheel");
  ASSERT_EQ(Counted(StatsAction::rewarded_impression).size(), 1U);
  const StatsProperties& impression = *Counted(StatsAction::rewarded_impression)[0];
  // The impression carries the same view id as the answer, which lets the two be matched.
  EXPECT_EQ(std::get<std::string>(impression.at(StatsProp::ad_id)), *result.ViewId);
  EXPECT_EQ(std::get<std::string>(impression.at(StatsProp::waterfall)), "rv-default");
  EXPECT_EQ(std::get<std::string>(impression.at(StatsProp::ad_unit_name)), "rv-default");
  EXPECT_TRUE(impression.contains(StatsProp::applovin_dsp_name));
  EXPECT_EQ(impression.at(StatsProp::faux_itt_rv), StatsValue(false)) << "flags travel as booleans";
  EXPECT_EQ(impression.at(StatsProp::faux_itt_hcpm_rv), StatsValue(false));
  EXPECT_EQ(achievements.Scored.size(), 1U);
  EXPECT_EQ(bed.Record().forced_presentations().count(KnownETs::InterstitialAdEtid), 1U)
      << "the rewarded view restarts the forced interstitial's pacing";
  // The default of -1 keeps a flag that was never set apart from one that was set.
  EXPECT_EQ(bed.Player().GetFlag("watched_rv", -1), 1);
}

// A restart tears the scene down while the video plays: the show still ends for the ads, the sound and whoever
// waits for it.
TEST_F(AdSpawnersTest, AVideoWhoseObjectWentMidShowStillAnswersAndFreesTheAds) {
  const auto spawn = Rewarded(false, "gems", 5);
  Run(0.5);
  ASSERT_TRUE(Engine::Audio::Main().IsMutedAll());
  // Immediate destruction leaves Run with an empty reference when the display ends, so it answers
  // through its own copy of the promise. The manager is untouched, so the video plays on to its
  // end and counts as watched.
  Engine::Object::DestroyImmediate(&ui.Harness.Find(SpawnRewardedVideo::NodeName).One());
  ASSERT_TRUE(RunUntil(spawn, 10)) << "the waiting caller hears the show's end";
  EXPECT_TRUE(spawn.Result().ShouldReward) << "the video was watched";
  EXPECT_FALSE(Engine::Audio::Main().IsMutedAll());
  EXPECT_FALSE(ads->FullScreenAdUnderWay()) << "the next ad may show";
}

// Whatever goes first, the show's object (a scene change), the manager (its teardown while the scene stands) or
// both in a restart's order (the old scene made inactive, the services torn down, the scene gone at the next
// frame), the caller hears the show's end, the sound is back on and the spawner keeps off the manager that went.
TEST_F(AdSpawnersTest, AShowAnswersUnmutedWhateverGoesFirstTheObjectOrTheManager) {
  enum class Order { ObjectFirst, ManagerFirst, RestartOrder };
  struct Case {
    const char* name;
    bool rewarded;
    Order order;
    bool watched;  // the caller hears a finished show
  };
  // What the caller hears depends on the manager alone. When only the object goes, the display
  // finishes and the show counts as watched; when the manager goes, its display is cut short and
  // the answer reports no finished show.
  const std::vector<Case> cases = {
      {"video, object first", true, Order::ObjectFirst, true},
      {"interstitial, object first", false, Order::ObjectFirst, true},
      {"video, manager first", true, Order::ManagerFirst, false},
      {"interstitial, manager first", false, Order::ManagerFirst, false},
      {"video, a restart's order", true, Order::RestartOrder, false},
      {"interstitial, a restart's order", false, Order::RestartOrder, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAds();
    const char* nodeName = c.rewarded ? SpawnRewardedVideo::NodeName : SpawnInterstitial::NodeName;
    const auto spawn = c.rewarded ? Rewarded()
                                  : SpawnInterstitial::Spawn(*ads, AdPromptResult{.ShouldShow = true, .Reason = "x"},
                                                             "view-4", "level_end");
    Run(0.5);
    ASSERT_TRUE(Engine::Audio::Main().IsMutedAll());
    Engine::Node& object = ui.Harness.Find(nodeName).One();
    switch (c.order) {
      case Order::ObjectFirst: Engine::Object::DestroyImmediate(&object); break;
      // The object stays active, so the answer still takes the usual way through the next
      // OnUpdate, with the manager no longer there.
      case Order::ManagerFirst: ads.reset(); break;
      case Order::RestartOrder:
        // No frame step reaches an inactive object, so the sound comes back through OnDisable, and
        // the answer must not wait for OnUpdate.
        object.SetActive(false);
        ads.reset();
        Engine::Object::Destroy(&object);
        break;
    }
    ASSERT_TRUE(RunUntil(spawn, 10)) << "the waiting caller hears the show's end";
    EXPECT_EQ(spawn.Result().FinishedSuccessfully, c.watched);
    if (c.rewarded) EXPECT_EQ(spawn.Result().ShouldReward, c.watched);
    EXPECT_FALSE(Engine::Audio::Main().IsMutedAll());
    Run(0.1);
    EXPECT_FALSE(ui.Harness.Find(nodeName).Exists());
    // In the other two orders the manager was destroyed, so there is no claim to look at.
    if (ads != nullptr) EXPECT_FALSE(ads->FullScreenAdUnderWay()) << "the next ad may show";
  }
}

// The display answered, and a restart comes before the frame step that would hand the answer back.
TEST_F(AdSpawnersTest, AnAnswerWaitingForItsFrameIsHandedBackUnmutedWhenARestartComesFirst) {
  auto& spawner = Engine::Node::Create("Held").AddComponent<HeldSpawner>();
  const auto spawn = spawner.Start(*ads);
  // Gives the spawner the frame step that mutes; without it the unmute checked later would prove
  // nothing.
  Run(0.1);
  ASSERT_TRUE(Engine::Audio::Main().IsMutedAll());
  VideoAdDisplayResult watched;
  watched.ShouldReward = true;
  // Resumes Run, which stores the result and, as the object is active, leaves it for the next
  // OnUpdate.
  spawner.Shown.TrySetResult(watched);
  ASSERT_FALSE(spawn.IsCompleted()) << "handed back from the next frame";
  Engine::Node& object = spawner.GetNode();
  // OnDisable finds the stored answer and hands it back, because the frame step it was waiting for
  // will not come. This must happen before the services go, or the sound could not be restored.
  object.SetActive(false);
  ads.reset();
  Engine::Object::Destroy(&object);
  EXPECT_FALSE(Engine::Audio::Main().IsMutedAll()) << "while the sound manager still stands";
  ASSERT_TRUE(RunUntil(spawn, 1));
  EXPECT_TRUE(spawn.Result().ShouldReward);
  Run(0.1);
  EXPECT_FALSE(ui.Harness.Find("Held").Exists());
}

TEST_F(AdSpawnersTest, AMissedVideoCountsItsFailureWithoutAnAdRecordOrReward) {
  // The ready ad is used up first; every later load finds nothing.
  sdk->Script("rv-default").LoadsByDefault(LoadOutcome::NoFill());
  // Plays the ad loaded during start-up. The script was changed beforehand, so the load that
  // follows finds nothing and the next spawn has no ad to show.
  ASSERT_TRUE(RunUntil(Rewarded()));
  bed.Stats.Counts.clear();
  achievements.Scored.clear();
  const auto spawn = Rewarded();
  ASSERT_TRUE(RunUntil(spawn));
  EXPECT_FALSE(spawn.Result().ShouldReward);
  const auto attempt = Counted(StatsAction::rewarded_attempt_to_show);
  ASSERT_EQ(attempt.size(), 1U);
  EXPECT_FALSE(attempt[0]->contains(StatsProp::reward_count)) << "-1 names no amount";
  EXPECT_FALSE(attempt[0]->contains(StatsProp::reward_type));
  const auto failed = Counted(StatsAction::rewarded_failed);
  ASSERT_EQ(failed.size(), 1U);
  EXPECT_EQ(std::get<std::string>(failed[0]->at(StatsProp::error)), "failed_to_start");
  // These properties describe the ad that was shown. No ad was shown, so they must be left out
  // rather than sent with made-up values.
  for (StatsProp absent : {StatsProp::ad_source, StatsProp::ad_unit_name, StatsProp::applovin_waterfall_name,
                           StatsProp::applovin_dsp_name})
    EXPECT_FALSE(failed[0]->contains(absent));
  EXPECT_TRUE(achievements.Scored.empty());
}

TEST_F(AdSpawnersTest, SimulatedAdsAskTheConfirmDialog) {
  simulated = true;
  struct Case {
    const char* name;
    bool rewarded;
    const char* button;
  };
  // The two kinds read the cancel button differently. A cancelled video counts as finished but
  // unrewarded, while a cancelled interstitial counts as failed with "simulated_failure".
  for (const Case& c :
       {Case{"rewarded, claimed", true, "GreenButton"}, Case{"rewarded, cancelled", true, "CancelButton"},
        Case{"interstitial, success", false, "GreenButton"}, Case{"interstitial, error", false, "CancelButton"}}) {
    SCOPED_TRACE(c.name);
    bed.Stats.Counts.clear();
    achievements.Scored.clear();
    const auto spawn = c.rewarded
                           ? Rewarded()
                           : SpawnInterstitial::Spawn(*ads, AdPromptResult{.ShouldShow = true, .Reason = "level_end"},
                                                      "view-1", "level_end");
    // The dialog is opened by the display, so it needs some frames before it can be found and
    // tapped.
    Run(0.5);
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(ui.Harness.Find("**/ConfirmDialog/Panel/Header").Text(),
              c.rewarded ? "Simulated Reward Video" : "Simulated Interstitial");
    if (c.button == std::string("GreenButton")) {
      // Done only for the confirming rows, so each of the two dialogs is captured once at each
      // phone size and not a second time for its cancel row.
      for (const ScreenSize& size : kPhoneSizes) {
        ui.Harness.SetScreenSize(size.width, size.height);
        ui.Harness.Frame();
        EXPECT_TRUE(ui.Harness.Screenshot(ScreenshotDirectory() /
                                          ((c.rewarded ? "simulated-rv-" : "simulated-itt-") + size.Name() + ".png")));
      }
    }
    ASSERT_TRUE(ui.Harness.Tap(std::string(kConfirm) + c.button));
    ASSERT_TRUE(RunUntil(spawn));
    const VideoAdDisplayResult& result = spawn.Result();
    const bool yes = c.button == std::string("GreenButton");
    if (c.rewarded) {
      EXPECT_TRUE(result.FinishedSuccessfully);
      EXPECT_EQ(result.ShouldReward, yes);
      EXPECT_EQ(Counted(StatsAction::rewarded_impression).size(), 1U) << "counted as finished either way";
      // The impression is counted for both answers but the achievement only for a rewarded one, so
      // the two must be checked separately.
      EXPECT_EQ(achievements.Scored.size(), yes ? 1U : 0U);
    } else {
      EXPECT_EQ(result.FinishedSuccessfully, yes);
      EXPECT_EQ(result.StatsPlacementName, "simulated_interstitial");
      EXPECT_EQ(result.ErrorMessage, yes ? std::nullopt : std::optional<std::string>("simulated_failure"));
      EXPECT_FALSE(result.ViewId.has_value());
    }
    // The simulated dialog replaces the ad, so the SDK must have nothing on screen.
    EXPECT_FALSE(sdk->IsAdOnScreen());
    Run(0.5);
  }
}

// Unlike a simulated interstitial, a real one answers with the view id it was given, and it
// finishes without any dialog being tapped.
TEST_F(AdSpawnersTest, ARealInterstitialIsShownThroughItsOwnObject) {
  const auto spawn =
      SpawnInterstitial::Spawn(*ads, AdPromptResult{.ShouldShow = true, .Reason = "level_end"}, "view-2", "level_end");
  EXPECT_TRUE(ui.Harness.Find(SpawnInterstitial::NodeName).Exists());
  ASSERT_TRUE(RunUntil(spawn));
  EXPECT_TRUE(spawn.Result().FinishedSuccessfully);
  EXPECT_EQ(spawn.Result().ViewId, "view-2");
  Run(0.1);
  EXPECT_FALSE(ui.Harness.Find(SpawnInterstitial::NodeName).Exists());
}

TEST_F(AdSpawnersTest, AThrowingDisplayStillEndsUnmutedWithItsObjectGoneAndNoReward) {
  auto& spawner = Engine::Node::Create("Throwing").AddComponent<ThrowingSpawner>();
  const auto spawn = spawner.Start(*ads);
  // Two frames: enough for the mute, and well before the display throws.
  Run(0.05);
  EXPECT_TRUE(Engine::Audio::Main().IsMutedAll());
  ASSERT_TRUE(RunUntil(spawn, 5));
  EXPECT_FALSE(spawn.Result().ShouldReward);
  EXPECT_EQ(spawn.Result().ErrorMessage, "display_error");
  EXPECT_FALSE(Engine::Audio::Main().IsMutedAll());
  Run(0.1);
  EXPECT_FALSE(ui.Harness.Find("Throwing").Exists());
  // The claim was released although Display never returned a result; otherwise no later ad could
  // be shown.
  EXPECT_FALSE(ads->FullScreenAdUnderWay());
}

TEST_F(AdSpawnersTest, ASecondSpawnDuringAShowAnswersAtOnceWithNothing) {
  // Three seconds leave room for both attempts made half a second in, while the first video is
  // still playing.
  sdk->Script("rv-default").ShowsByDefault(ShowOutcome::Watched(3));
  const auto first = Rewarded();
  Run(0.5);
  for (const bool rewarded : {true, false}) {
    SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
    const auto second = rewarded ? Rewarded() : SpawnInterstitial::Spawn(*ads, AdPromptResult{}, "view-3", "x");
    // Checked with no frame in between: a busy spawn returns a completed task and does not queue
    // behind the running show.
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result().ShouldReward);
    EXPECT_FALSE(second.Result().ShownSuccessfully);
  }
  ASSERT_TRUE(RunUntil(first));
  EXPECT_TRUE(first.Result().ShouldReward) << "the first show keeps its waits";
  // Longer than the half-second load, so the third spawn can find an ad ready; a failure there
  // then points at the claim and not at an empty slot.
  Run(1);
  const auto third = Rewarded();
  ASSERT_TRUE(RunUntil(third));
  EXPECT_TRUE(third.Result().ShouldReward) << "free again once the first has answered";
}

// The interstitial at app opening: only when its feature is open, no ad-free
// time runs and ads are on; variants 3 and 4 stand the ad-break screen before
// it and take it down after it, the others show the ad alone.
TEST_F(AdSpawnersTest, TheAppOpenInterstitialShowsOnlyWhenAllowedAndTheAdBreakVariantsFrameIt) {
  struct Case {
    const char* name;
    bool open;
    std::optional<int> adFreeMinutes;
    bool gratis;
    std::int32_t variant;
    bool shows;
    std::vector<std::string> adBreak;
  };
  // Each refused row closes one condition and leaves the others open. They use variant 4, so an
  // ad-break screen raised for a refused ad would show up in the list. An ad-free time of -1
  // minutes is a date one minute in the past and no longer blocks.
  const std::vector<Case> cases = {
      {"feature locked", false, std::nullopt, false, 4, false, {}},
      {"ad-free for another minute", true, 1, false, 4, false, {}},
      {"ad-free time over", true, -1, false, 0, true, {}},
      {"ads off for the player", true, std::nullopt, true, 4, false, {}},
      {"variant 0", true, std::nullopt, false, 0, true, {}},
      {"variant 2", true, std::nullopt, false, 2, true, {}},
      {"variant 3", true, std::nullopt, false, 3, true, {"up", "down"}},
      {"variant 4", true, std::nullopt, false, 4, true, {"up", "down"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bed.Player().SetCounter(kAppOpenIttOpen, c.open ? 1 : 0);
    if (c.adFreeMinutes) {
      *bed.Record().mutable_ad_free_date() = game::ToTimestamp(GameTime::Now().AddMinutes(*c.adFreeMinutes));
    } else {
      bed.Record().clear_ad_free_date();
    }
    bed.Record().set_gratis_account(c.gratis);
    adBreak.clear();
    Run(1);
    // With an ad known to be ready, a row that shows nothing was refused by the rules and not by a
    // missing ad.
    ASSERT_TRUE(ads->IsInterstitialReady());
    const auto flow = ads->TryShowingIttAppOpenAd(c.variant);
    bool shown = false;
    for (double waited = 0; waited < 30 && !flow.IsCompleted(); waited += 0.05) {
      Run(0.05);
      // The ad is on screen for only part of the flow, so it is looked for after each step; by the
      // time the flow completes it is gone again.
      shown = shown || sdk->IsAdOnScreen();
    }
    ASSERT_TRUE(flow.IsCompleted());
    EXPECT_EQ(shown, c.shows);
    EXPECT_EQ(adBreak, c.adBreak);
  }
}

TEST_F(AdSpawnersTest, TheAppOpenInterstitialWaitsForTheAdBreakScreenToHaveStoodItsTime) {
  bed.Player().SetCounter(kAppOpenIttOpen, 1);
  Engine::Promise<void> stood;
  // The screen's task completes only when the test says so, which holds the flow between raising
  // the screen and spawning the ad.
  adBreakStands = [&stood] { return stood.GetTask(); };
  Run(1);
  const auto flow = ads->TryShowingIttAppOpenAd(4);
  // Two seconds give an interstitial that did not wait ample time to appear, so its absence below
  // means the flow is really waiting for the screen.
  Run(2);
  EXPECT_EQ(adBreak, std::vector<std::string>{"up"});
  EXPECT_FALSE(ui.Harness.Find(SpawnInterstitial::NodeName).Exists()) << "no ad while the screen stands";
  stood.TrySetResult();
  ASSERT_TRUE(RunUntil(flow));
  // The plain texts also show that the screen went up before the ad's node existed and came down
  // after the ad had left.
  EXPECT_EQ(adBreak, (std::vector<std::string>{"up", "down"}));
}

}  // namespace
}  // namespace Vevidu::Game
