#include "features/ads/AdMediationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Clock.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/Prefs.h"
#include "engine/scene/Assets.h"
#include "features/ads/BakedAdConfiguration.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/ComplianceManager.h"
#include "features/analytics/StatsNames.h"
#include "platform/ads/StandInAds.h"
#include "platform/consent/ConsentSdk.h"
#include "player/Player.h"
#include "player/ports/IExperimentManager.h"
#include "player/testing/MapExperiments.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/RecordingSimulation.h"
#include "player/testing/TestResources.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/events/ViewEvents.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/device/PlayerPreferencesManager.h"
#include "ui/device/SoundManager.h"

namespace Vevidu::Game {
namespace {

using Platform::Ads::AdFormat;
using Platform::Ads::AdInfo;
using Platform::Ads::LoadOutcome;
using Platform::Ads::ShowOutcome;
using Platform::Ads::StandInAds;
using Platform::Ads::StandInAdsSettings;

// Android has two units of each full-screen kind, the high-CPM ones marked by their stats name, and an MREC.
constexpr const char* kSettings = R"({"applovin": {
  "iOS": {"MediationKey": "ios-key"},
  "Android": {"Enabled": true, "MediationKey": "android-key", "Placements": {
    "RewardedVideo": {"PlacementName": "rv-default", "Enabled": true},
    "HighCPMRewardedVideo": {"PlacementName": "rv-high", "PlacementStatsName": "highcpm", "Enabled": true},
    "OtherInterstitial": {"PlacementName": "itt-default", "Enabled": true},
    "HighCPMInterstitial": {"PlacementName": "itt-high", "PlacementStatsName": "highcpm", "Enabled": true},
    "MRec": {"PlacementName": "mrec-1", "Enabled": true}}}}})";

using Testing::MapExperiments;

// Stats and commands in one sequence, so a test can check which came first.
struct Sequence {
  // Each entry is the word stat or command, a space and the name; EventsWith filters on that first
  // word.
  std::vector<std::string> Events;
};

// Stands in for the stats service. Each count goes to the shared sequence and is kept with a copy
// of its properties, so a test can check both the order and the values.
class SequencedStats : public IStats {
 public:
  explicit SequencedStats(Sequence& sequence) : sequence_(sequence) {}
  void Count(StatsAction action, const StatsProperties& properties) override {
    sequence_.Events.push_back("stat " + StatsNames::Of(action));
    Counts.push_back({action, properties});
  }
  std::vector<std::pair<StatsAction, StatsProperties>> Counts;

 private:
  Sequence& sequence_;
};

// Writes the command's name to the sequence, then passes the command to the recording base class,
// whose Commands the tests read for the contents.
class SequencedSimulation : public RecordingSimulation {
 public:
  explicit SequencedSimulation(Sequence& sequence) : sequence_(sequence) {}
  Engine::Task<game::PlayerCommandResult> EnqueueCommand(game::PlayerCommand command) override {
    // The name is taken before the move below, after which the command must not be read.
    sequence_.Events.push_back("command " + game::CaseName(command));
    return RecordingSimulation::EnqueueCommand(std::move(command));
  }

 private:
  Sequence& sequence_;
};

TestContentPack Content() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  return pack;
}

// A minimal paid ad that leaves the waterfall, the DSP name and the placements at their defaults.
// Revenue is in dollars for one impression, so 0.01 is a CPM of 10.
AdInfo Ad(const std::string& unit, double revenue) {
  AdInfo info;
  info.adUnitId = unit;
  info.networkName = "Net";
  info.creativeIdentifier = "creative-1";
  info.revenue = revenue;
  return info;
}

// Owns the player, the recorders, the SDK and the manager of one test. The manager refers to other
// members, so it is built after them and dropped before them, also when a test replaces sdk_
// halfway.
class AdMediationManagerTest : public ::testing::Test {
 protected:
  AdMediationManagerTest() : bed_(Content()), stats_(sequence_), simulation_(sequence_) {
    auto experiments = std::make_unique<MapExperiments>();
    // The player takes ownership; the raw pointer lets a test change a variant at any time, even
    // while a manager is running.
    experiments_ = experiments.get();
    bed_.Player().SetExperiments(std::move(experiments));
    ServiceLocator::SetStats(&stats_);
    ServiceLocator::SetSimulationManager(&simulation_);
    GameState::SetRawAdPlatformConfiguration(kSettings);
    GameState::SetRawAdConfiguration("");
    StandInAdsSettings settings;
    // The SDK comes up after 1 s, unscripted loads fill, and a load takes 0.5 s. Tests that need
    // other timings replace sdk_.
    settings.initSeconds = 1.0;
    settings.fillRate = 1.0F;
    settings.loadSeconds = 0.5;
    sdk_ = std::make_unique<StandInAds>(settings);
  }
  ~AdMediationManagerTest() override {
    // Destroyed first, while the configuration and the members it refers to are still there.
    manager_.reset();
    GameState::SetRawAdPlatformConfiguration("");
  }

  // Builds a manager without starting it. Assigning manager_ destroys the previous manager after
  // the new one exists, so tests that make several reset manager_ first.
  AdMediationManager& Manager(ComplianceManager* compliance = nullptr) {
    AdMediationDependencies dependencies;
    dependencies.Compliance = compliance;
    dependencies.Analytics = &analytics_;
    // Looks in remote_ at each call, so a value set later still counts; an absent key reads as an
    // empty string.
    dependencies.RemoteString = [this](const std::string& key) {
      const auto found = remote_.find(key);
      return found != remote_.end() ? found->second : std::string();
    };
    dependencies.HasRemoteConfigLoaded = [] { return false; };
    dependencies.UserId = "4242";
    dependencies.ViewEvents = &bed_.ViewEvents;
    dependencies.DoSimulatedAds = [this] { return simulatedAds_; };
    manager_ = std::make_unique<AdMediationManager>(*sdk_, std::move(dependencies));
    return *manager_;
  }

  // Init, run until it answers and the SDK is up.
  AdMediationManager& Started() {
    // Init has to answer true within 1.2 s, which leaves 0.2 s after the SDK's 1 s start. The
    // default units' loads are under way by then and finish at about 1.5 s, so a test that needs
    // them ready advances further.
    auto& manager = Manager();
    const auto init = manager.Init();
    Advance(1.2);
    EXPECT_TRUE(init.IsCompleted() && init.Result());
    return manager;
  }

  // Runs the loop in steps of 0.05 s, so an event can land a little late; the timing checks allow
  // 0.15 s for that.
  void Advance(double seconds) { bed_.Loop.Advance(seconds, 0.05); }

  // The SDK calls that start loads or create placed ads, in order.
  std::vector<std::string> LoadCalls() const {
    std::vector<std::string> calls;
    for (const auto& call : sdk_->Log().Calls())
      if (call.rfind("Load ", 0) == 0 || call.rfind("Create ", 0) == 0) calls.push_back(call);
    return calls;
  }
  // The virtual times at which a unit was asked to load.
  std::vector<double> LoadTimes(const std::string& call) const {
    std::vector<double> times;
    for (const auto& entry : sdk_->Log().Entries())
      if (entry.call == call) times.push_back(entry.time);
    return times;
  }
  // The pointers lead into stats_.Counts, whose growth or clearing invalidates them, so use the
  // result before the next count.
  std::vector<const StatsProperties*> Counted(StatsAction action) const {
    std::vector<const StatsProperties*> found;
    for (const auto& [counted, properties] : stats_.Counts)
      if (counted == action) found.push_back(&properties);
    return found;
  }
  std::vector<std::string> EventsWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& event : sequence_.Events)
      if (event.rfind(prefix, 0) == 0) found.push_back(event);
    return found;
  }

  PlayerTestBed bed_;
  MapExperiments* experiments_ = nullptr;
  // Declared ahead of the two recorders that hold a reference to it, so it outlives them.
  Sequence sequence_;
  SequencedStats stats_;
  SequencedSimulation simulation_;
  AnalyticsManager analytics_{{}};
  std::map<std::string, std::string> remote_;
  bool simulatedAds_ = false;
  std::unique_ptr<StandInAds> sdk_;
  std::unique_ptr<AdMediationManager> manager_;
};

// Set-up.

TEST_F(AdMediationManagerTest, SettingsWithoutAnAndroidEntryFailTheSetUp) {
  // Both sources have to fail for Init to answer false: this configuration has no Android entry,
  // and the baked fallback is swapped for an empty asset. No SDK call may have been made by then.
  GameState::SetRawAdPlatformConfiguration(R"({"applovin": {"iOS": {"MediationKey": "k"}}})");
  // A baked resource that does not parse either.
  auto broken = std::make_shared<Engine::TextAsset>();
  Engine::Assets::Main().Register(AdSettings::ResourceName, broken);
  Engine::TestLogSink logs;
  const auto init = Manager().Init();
  ASSERT_TRUE(init.IsCompleted());
  EXPECT_FALSE(init.Result());
  EXPECT_FALSE(logs.Matching("Failed to parse platform settings for Android was not set").empty());
  EXPECT_FALSE(logs.Matching("Failed to init ad mediation - global settings could not be loaded").empty());
  EXPECT_TRUE(sdk_->Log().Calls().empty());
  // Assets::Main() is shared by the whole process, so the working resource is put back for the
  // tests that follow.
  RegisterBakedAdConfiguration();
}

// Init answers true here, since a platform switched off is no failure. The 2 of
// FauxRewardedVideoCount has to arrive in FauxInterstitialCount although no SDK was started.
TEST_F(AdMediationManagerTest, ADisabledPlatformStartsNoSdkButLoadsTheRuntimeFrequency) {
  GameState::SetRawAdPlatformConfiguration(
      R"({"applovin": {"iOS": {"MediationKey": "k"}, "Android": {"Enabled": false, "MediationKey": "k"}}})");
  GameState::SetRawAdConfiguration(R"({"AdFrequency": {"FauxRewardedVideoCount": 2}})");
  auto& manager = Manager();
  const auto init = manager.Init();
  Advance(2);
  ASSERT_TRUE(init.IsCompleted());
  EXPECT_TRUE(init.Result());
  EXPECT_TRUE(sdk_->Log().Calls().empty());
  EXPECT_FALSE(manager.HasRegisteredCallbacks());
  EXPECT_EQ(manager.FauxInterstitialCount, 2);
}

TEST_F(AdMediationManagerTest, ConsentThatIsRefusedOrNeverComesLeavesAdsOffWithNothingWired) {
  struct Case {
    const char* name;
    bool neverAnswers;
    double seconds;  // until the gate answers
  };
  // Refusal is answered within 3 s. With the silent SDK the gate opens through the compliance
  // time-out, so that case waits for its length and 2 s more.
  const std::vector<Case> cases = {
      {"refused", false, 3},
      {"a consent SDK that never answers", true, ComplianceManager::DefaultTimeOutSeconds + 2},
  };
  experiments_->Variants[ComplianceManager::ExperimentName] = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The manager refers to the old SDK, so it goes before sdk_ is replaced.
    manager_.reset();
    sdk_ = std::make_unique<StandInAds>();
    Engine::Prefs prefs;
    Platform::Consent::ConsentSdkSettings consentSettings;
    consentSettings.prefs = &prefs;
    if (c.neverAnswers) consentSettings.updateAnswer = Platform::Consent::UpdateNeverAnswers{};
    Platform::Consent::ConsentSdk consent(consentSettings);
    consent.ScriptFormAnswers({Platform::Consent::ConsentChoices::RefuseAll(11, 12, {1})});
    ComplianceManager compliance(consent, prefs);
    const auto complianceInit = compliance.Init();
    auto& manager = Manager(&compliance);
    const auto init = manager.Init();
    EXPECT_FALSE(init.IsCompleted()) << "the gate waits for the consent flow";
    Advance(c.seconds);
    // Compliance and Init both answer true, so the refusal is no start-up failure; that ads stay
    // off shows in the callbacks, which are not registered.
    ASSERT_TRUE(complianceInit.IsCompleted() && complianceInit.Result()) << "the start-up goes on";
    ASSERT_TRUE(init.IsCompleted());
    EXPECT_TRUE(init.Result());
    EXPECT_FALSE(manager.HasRegisteredCallbacks());
    manager.TearDown();
    manager_.reset();
    // Read after the tear-down and the destruction, so it also shows that neither calls an SDK
    // that was not started.
    EXPECT_TRUE(sdk_->Log().Calls().empty());
  }
}

// Default units need the SDK alone; high-CPM units need the SDK and the experiments. When the
// experiments come first, the SDK's start releases all four loads with the high-CPM pair in front.
// When the SDK comes first, the defaults load alone, and OnPlayerExperimentsLoaded adds the other
// two at once, without time passing.
TEST_F(AdMediationManagerTest, TheHandShakeStartsTheLoadsInEitherOrder) {
  {
    SCOPED_TRACE("experiments first");
    auto& manager = Manager();
    manager.OnPlayerExperimentsLoaded();
    const auto init = manager.Init();
    Advance(1.2);
    ASSERT_TRUE(init.IsCompleted());
    EXPECT_EQ(LoadCalls(), (std::vector<std::string>{"Load Interstitial itt-high", "Load Rewarded rv-high",
                                                     "Load Rewarded rv-default", "Load Interstitial itt-default"}));
    EXPECT_NE(std::find(sdk_->Log().Calls().begin(), sdk_->Log().Calls().end(),
                        "Initialize key=<set> userId=4242 verbose=false"),
              sdk_->Log().Calls().end());
  }
  manager_.reset();
  sdk_ = std::make_unique<StandInAds>();
  {
    SCOPED_TRACE("SDK first");
    auto& manager = Started();
    EXPECT_EQ(LoadCalls(), (std::vector<std::string>{"Load Rewarded rv-default", "Load Interstitial itt-default"}));
    manager.OnPlayerExperimentsLoaded();
    EXPECT_EQ(LoadCalls(), (std::vector<std::string>{"Load Rewarded rv-default", "Load Interstitial itt-default",
                                                     "Load Interstitial itt-high", "Load Rewarded rv-high"}));
  }
}

// OnPlayerExperimentsLoaded is not called, so the high-CPM loads come from the updates alone: two
// updates, two loads per unit. The MREC must be created once however many updates arrive.
TEST_F(AdMediationManagerTest, EachRemoteConfigurationUpdateLoadsTheHighCpmUnitsAgainButMakesOneMrec) {
  experiments_->Variants["mrec_ads"] = 1;
  Started();
  // Both through the announcement every update makes.
  game::RaiseRemoteConfigUpdatedViewEvent(&bed_.ViewEvents);
  game::RaiseRemoteConfigUpdatedViewEvent(&bed_.ViewEvents);
  Advance(0.1);
  const auto calls = LoadCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Load Interstitial itt-high"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Load Rewarded rv-high"), 2);
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.rfind("Create MRec", 0) == 0; }), 1);
}

// NeverCloses keeps the ad on screen, so both tasks of the show are still open at the tear-down,
// and so is the wait for itt-other, a unit nothing loads. All three must end as cancelled and not
// leave their callers waiting.
TEST_F(AdMediationManagerTest, ATearDownDuringARewardedShowCancelsItsWaits) {
  sdk_->Script("rv-default").ShowsByDefault(ShowOutcome::NeverCloses());
  auto& manager = Started();
  Advance(1);
  ASSERT_TRUE(sdk_->IsReady(AdFormat::Rewarded, "rv-default"));
  const auto show = manager.ShowRewardedAd("rv-default", "wheel", "view-1");
  const auto load = manager.WaitForInterstitialLoad("itt-other");
  Advance(1);
  EXPECT_TRUE(sdk_->IsAdOnScreen());
  manager.TearDown();
  EXPECT_TRUE(show.Granted.IsCanceled());
  EXPECT_TRUE(show.Viewed.IsCanceled());
  EXPECT_TRUE(load.IsCanceled());
}

// Watched(2) keeps the ad up for 2 s: 1 s into the show the grant is still open, and at 3 s both
// tasks have answered.
TEST_F(AdMediationManagerTest, ARewardedAdClosedAfterItsRewardSettlesTheGrantFirst) {
  sdk_->Script("rv-default").ShowsByDefault(ShowOutcome::Watched(2));
  auto& manager = Started();
  Advance(1);
  const auto show = manager.ShowRewardedAd("rv-default", "wheel", "view-1");
  Advance(1);
  EXPECT_FALSE(show.Granted.IsCompleted());
  Advance(2);
  ASSERT_TRUE(show.Granted.IsCompleted());
  ASSERT_TRUE(show.Viewed.IsCompleted());
  EXPECT_TRUE(show.Granted.Result().DidShow);
  EXPECT_TRUE(show.Viewed.Result().DidShow);
}

// Builds its own dependencies because Manager() passes no sound manager. That sound manager is a
// local that dies before manager_, so the tear-down has to drop the hook while both exist. The
// last raise checks it: the SDK stays unmuted.
TEST_F(AdMediationManagerTest, TheSdksMuteSwitchFollowsTheDevice) {
  Engine::Prefs prefs;
  PlayerPreferencesManager preferences(prefs);
  SoundManager sound(preferences);
  AdMediationDependencies dependencies;
  dependencies.Sound = &sound;
  manager_ = std::make_unique<AdMediationManager>(*sdk_, std::move(dependencies));
  manager_->Init();
  sound.OnDeviceMuteStateChanged.Raise(true);
  EXPECT_TRUE(sdk_->IsMuted());
  sound.OnDeviceMuteStateChanged.Raise(false);
  EXPECT_FALSE(sdk_->IsMuted());
  manager_->TearDown();
  sound.OnDeviceMuteStateChanged.Raise(true);
  EXPECT_FALSE(sdk_->IsMuted()) << "unhooked by the tear-down";
}

// The scores sit on both sides of each limit: 39 is low, 40 to 69 medium, and 70 high. A score of
// 40 gives "user_quality:medium" and "user_quality_rating:40".
TEST_F(AdMediationManagerTest, TargetingKeywordsBucketTheQualityScore) {
  auto& manager = Manager();
  for (const auto& [score, bucket] :
       std::vector<std::pair<int, std::string>>{{39, "low"}, {40, "medium"}, {69, "medium"}, {70, "high"}}) {
    bed_.Record().set_itt_quality_score(score);
    EXPECT_EQ(manager.MaxTargettingKeywords(),
              (std::vector<std::string>{"user_quality:" + bucket, "user_quality_rating:" + std::to_string(score)}));
  }
}

// Loading and retries, on the virtual clock.

TEST_F(AdMediationManagerTest, FailedLoadsRetryAsTheExperimentSays) {
  // A failed load takes 0.5 s, so the wait is the distance between two loads less 0.5. Doubling
  // gives up after three retries of 2, 4 and 8 s, the linear variant after six of 30 s.
  struct Case {
    const char* name;
    std::int32_t linear;
    std::vector<double> gaps;  // seconds from each failure to the next load
  };
  const std::vector<Case> cases = {
      {"doubling", 0, {2, 4, 8}},
      {"linear", 1, {30, 30, 30, 30, 30, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    manager_.reset();
    sdk_ = std::make_unique<StandInAds>();
    experiments_->Variants["ad_retry_linear_01"] = c.linear;
    sdk_->Script("itt-default").LoadsByDefault(LoadOutcome::Error(-1, "broken", 0.5));
    Started();
    // Six linear retries end after about 6 x 30.5 = 183 s, so 300 s leaves room for a seventh to
    // show up if there were one.
    Advance(300);
    const auto times = LoadTimes("Load Interstitial itt-default");
    ASSERT_EQ(times.size(), c.gaps.size() + 1) << "then none";
    for (std::size_t i = 0; i < c.gaps.size(); ++i)
      EXPECT_NEAR(times[i + 1] - times[i] - 0.5, c.gaps[i], 0.15) << "retry " << i + 1;
  }
}

TEST_F(AdMediationManagerTest, ASuccessResetsTheCountAndKeepsARetryAlreadyWaiting) {
  // Outcomes are used up in order: the first load, its retry, the manual load, the kept retry, the
  // second manual load. Later loads fill.
  sdk_->Script("itt-default")
      .ThenLoad(LoadOutcome::Error(-1, "broken", 0.5))
      .ThenLoad(LoadOutcome::Error(-1, "broken", 0.5))
      .ThenLoad(LoadOutcome::Fill(0.002, 0.5))
      .ThenLoad(LoadOutcome::Fill(0.002, 0.5))
      .ThenLoad(LoadOutcome::Error(-1, "broken", 0.5))
      .LoadsByDefault(LoadOutcome::Fill(0.002, 0.5));
  auto& manager = Started();  // the first load fails at 1.5; its retry fails at 4
  Advance(3);                 // 4.2: the second retry waits until 8
  manager.LoadInterstitial("itt-default");
  Advance(4);  // 8.2: the manual load succeeded at 4.7, the kept retry loaded at 8
  auto times = LoadTimes("Load Interstitial itt-default");
  ASSERT_EQ(times.size(), 4U);
  // The loads start at about 1, 3.5, 4.2 and 8 s. From the second failure at 4 to the load at 8 is
  // the doubled wait of 4 s, so the success at 4.7 did not cancel it.
  EXPECT_NEAR(times[3] - times[1] - 0.5, 4, 0.15) << "the waiting retry was kept";
  Advance(1);
  manager.LoadInterstitial("itt-default");  // fails: the count starts again
  Advance(10);
  times = LoadTimes("Load Interstitial itt-default");
  ASSERT_EQ(times.size(), 6U);
  // The wait is 2 s again, the first step, and not the 8 s that a count still running would give.
  EXPECT_NEAR(times[5] - times[4] - 0.5, 2, 0.15);
}

TEST_F(AdMediationManagerTest, NoFillOnAHighCpmInterstitialLowersTheQualityBeforeTheStat) {
  struct Case {
    const char* name;
    std::string unit;
    int code;
    bool qualityCommand;
  };
  // Codes 204 and -5001 count as no fill, and on a high-CPM interstitial they send the quality
  // command. Another code, or a default unit, sends none.
  const std::vector<Case> cases = {
      {"204 on high-CPM", "itt-high", 204, true},
      {"-5001 on high-CPM", "itt-high", -5001, true},
      {"another code on high-CPM", "itt-high", -1009, false},
      {"204 on a default unit", "itt-default", 204, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    manager_.reset();
    sdk_ = std::make_unique<StandInAds>();
    // The start does not load itt-high, so its scripted error waits for the LoadInterstitial
    // below.
    sdk_->Script(c.unit).ThenLoad(LoadOutcome::Error(c.code, "no ad", 0.5));
    auto& manager = Started();
    Advance(1);
    sequence_.Events.clear();
    manager.LoadInterstitial(c.unit);
    Advance(0.6);
    const auto commands = EventsWith("command");
    if (c.qualityCommand) {
      // Exactly one command is expected, with load_success false; the iterator comparison then
      // puts it ahead of the failure stat.
      ASSERT_EQ(commands, std::vector<std::string>{"command LogIttQuality"});
      EXPECT_FALSE(simulation_.Commands.back().log_itt_quality().load_success());
      const auto& events = sequence_.Events;
      const auto quality = std::find(events.begin(), events.end(), "command LogIttQuality");
      const auto stat = std::find(events.begin(), events.end(), "stat interstitial_load_failed_highcpm");
      EXPECT_LT(quality, stat);
    } else {
      EXPECT_TRUE(commands.empty());
    }
  }
}

// Both loads finish after 0.5 s. The interstitial sends the quality command and then its high-CPM
// command, the rewarded ad its high-CPM command alone, hence the indexes 1 and 2 below.
TEST_F(AdMediationManagerTest, AHighCpmLoadRaisesTheQualityThenCountsTheLoad) {
  auto& manager = Started();
  sequence_.Events.clear();
  manager.LoadInterstitial("itt-high");
  manager.LoadRewardedAd("rv-high");
  Advance(0.6);
  EXPECT_EQ(EventsWith("command"),
            (std::vector<std::string>{"command LogIttQuality", "command LogHighCpm", "command LogHighCpm"}));
  EXPECT_FALSE(simulation_.Commands[1].log_high_cpm().is_rv());
  EXPECT_TRUE(simulation_.Commands[2].log_high_cpm().is_rv());
}

// Inventory and readiness.

TEST_F(AdMediationManagerTest, TheBestInventoryIsTheHighestCpmOfTheKindsAllowed) {
  auto& manager = Manager();
  EXPECT_FALSE(manager.GetBestInventory(true, true).has_value());
  manager.TrackVideoAdAvailable("A", 1.0, false);
  manager.TrackVideoAdAvailable("B", 6.0, false);
  manager.TrackVideoAdAvailable("C", 3.0, true);
  manager.TrackVideoAdAvailable("D", 4.0, true);
  // B's 6 is the highest CPM and wins as long as entries tracked with false are allowed. With
  // (true, true) they are left out, and D's 4 beats C's 3.
  EXPECT_EQ(manager.GetBestInventory(false, false)->AdUnitId, "B");
  EXPECT_EQ(manager.GetBestInventory(true, false)->AdUnitId, "B");
  EXPECT_EQ(manager.GetBestInventory(true, true)->AdUnitId, "D");
}

TEST_F(AdMediationManagerTest, TheCpmOptimisationPrefersTheBestReadyUnit) {
  // Revenue per impression times 1000 is the CPM: rv-default gets 5, rv-high 2 and itt-default 1.
  // itt-high fails first and has no fill afterwards, so it does not become ready.
  sdk_->Script("rv-default").ThenLoad(LoadOutcome::Fill(0.005, 0.5));
  sdk_->Script("rv-high").ThenLoad(LoadOutcome::Fill(0.002, 0.5));
  sdk_->Script("itt-default").ThenLoad(LoadOutcome::Fill(0.001, 0.5));
  sdk_->Script("itt-high").ThenLoad(LoadOutcome::Error(-1, "none", 0.5)).LoadsByDefault(LoadOutcome::NoFill(0.5));
  auto& manager = Started();
  manager.OnPlayerExperimentsLoaded();
  Advance(1);
  // An interstitial entry that beats every ready one, of a unit the SDK has not loaded.
  manager.TrackVideoAdAvailable("itt-high", 9.0, false);

  // The variant is read at each query, so the same loaded ads can be judged with the experiment on
  // and then off. With it on, CPM decides, but an entry that leads the inventory without being
  // ready gives way to a ready one.
  experiments_->Variants["optimize_video_ads_cpm_01"] = 1;
  ASSERT_NE(manager.GetReadyRewardedAd(), nullptr);
  EXPECT_EQ(manager.GetReadyRewardedAd()->PlacementName, "rv-default") << "CPM 5 beats 2";
  ASSERT_NE(manager.GetReadyInterstitial(), nullptr);
  EXPECT_EQ(manager.GetReadyInterstitial()->PlacementName, "itt-default") << "the best is not ready";

  // Without the experiment the list order decides, so rv-high with a CPM of 2 comes before
  // rv-default with 5.
  experiments_->Variants["optimize_video_ads_cpm_01"] = 0;
  EXPECT_EQ(manager.GetReadyRewardedAd()->PlacementName, "rv-high") << "high-CPM placements come first";
  EXPECT_TRUE(manager.IsHighCPMRewardedAdSlotReady());
  EXPECT_FALSE(manager.IsHighCPMInterstitialReady());
}

// Placements and revenue.

TEST_F(AdMediationManagerTest, AnOverrideClonesTheUnitsPlacementOnce) {
  remote_["itt-high_override"] = "itt-high-2";
  auto& manager = Started();
  Engine::TestLogSink logs;
  // Each load checks for the override. The first adds the clone; the second finds it listed and
  // adds nothing, which is why the log line appears once while the SDK is asked twice.
  manager.LoadInterstitial("itt-high");
  manager.LoadInterstitial("itt-high");
  std::vector<std::string> names;
  for (const auto& placement : manager.GetMappedPlacements(AdMediationManager::AdPlacementHighCPMInterstitial, false))
    names.push_back(placement->PlacementName);
  EXPECT_EQ(names, (std::vector<std::string>{"itt-high-2", "itt-high"}));
  // The clone took over the stats name "highcpm", and that is what marks a unit as high-CPM.
  EXPECT_TRUE(manager.IsAdUnitHighcpm("itt-high-2"));
  EXPECT_EQ(manager.GetHighCPMInterstitialAdId(), "itt-high-2");
  EXPECT_EQ(logs.Matching("Added override for itt-high as itt-high-2").size(), 1U);
  const auto calls = LoadCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Load Interstitial itt-high-2"), 2);
  manager.AssertOverrideExists("nowhere", "nowhere-2");
  EXPECT_FALSE(logs.Matching("Failed to assert override, failed to find clone").empty());
}

TEST_F(AdMediationManagerTest, AHighCpmRewardedImpressionCountsBothStatsAndItsCommand) {
  auto& manager = Started();
  // No ad is shown here, so the test adds the view record itself; the revenue event takes it and
  // copies view-1 into ad_id.
  manager.AddToViewInfoMap("rv-high", "wheel", "view-1");
  simulation_.Commands.clear();
  // 0.015625 is 1/64 and exact in binary, so it and its thousandfold, 15.625, pass through double
  // and float without rounding.
  manager.OnAdRevenuePaidEvent("REWARDED", "rv-high", Ad("rv-high", 0.015625), nullptr);
  for (StatsAction action : {StatsAction::rewarded_impression_ecpm, StatsAction::rewarded_impression_ecpm_highcpm}) {
    const auto counted = Counted(action);
    ASSERT_EQ(counted.size(), 1U) << StatsNames::Of(action);
    EXPECT_DOUBLE_EQ(std::get<double>(counted[0]->at(StatsProp::value)), 0.015625);
    EXPECT_DOUBLE_EQ(std::get<double>(counted[0]->at(StatsProp::estimated_ecpm)), 15.625);
    EXPECT_EQ(std::get<std::string>(counted[0]->at(StatsProp::waterfall)), "highcpm");
    EXPECT_EQ(std::get<std::string>(counted[0]->at(StatsProp::ad_id)), "view-1");
  }
  ASSERT_EQ(simulation_.Commands.size(), 1U);
  const auto& command = simulation_.Commands[0].log_ad_revenue();
  EXPECT_EQ(command.category_name(), "rv");
  EXPECT_FLOAT_EQ(command.observed_cpm(), 15.625F);
  EXPECT_TRUE(command.is_high_cpm());
  EXPECT_DOUBLE_EQ(bed_.Record().lifetime_ads_rev_dollars(), 0.015625);
}

// Two showings of one unit wait in the queue, and each revenue event takes the oldest: wheel with
// view-1, then view-2.
TEST_F(AdMediationManagerTest, RevenueEventsTakeTheShowingsFirstToFirst) {
  auto& manager = Started();
  manager.AddToViewInfoMap("rv-default", "wheel", "view-1");
  manager.AddToViewInfoMap("rv-default", "shop", "view-2");
  manager.OnAdRevenuePaidEvent("REWARDED", "rv-default", Ad("rv-default", 0.01), nullptr);
  manager.OnAdRevenuePaidEvent("REWARDED", "rv-default", Ad("rv-default", 0.01), nullptr);
  const auto counted = Counted(StatsAction::rewarded_impression_ecpm);
  ASSERT_EQ(counted.size(), 2U);
  EXPECT_EQ(std::get<std::string>(counted[0]->at(StatsProp::trigger)), "wheel");
  EXPECT_EQ(std::get<std::string>(counted[0]->at(StatsProp::ad_id)), "view-1");
  EXPECT_EQ(std::get<std::string>(counted[1]->at(StatsProp::ad_id)), "view-2");
  EXPECT_TRUE(Counted(StatsAction::rewarded_impression_ecpm_highcpm).empty());

  Engine::TestLogSink logs;
  // Both records are gone but the unit's entry stays, so this reports an empty list, while
  // rv-never, which had no entry, gets the other message.
  manager.RemoveFromViewInfoMap("rv-default", "wheel", "view-1");
  EXPECT_FALSE(logs.Matching("Attempted to remove from adViewInfo map from an empty trigger map").empty());
  manager.RemoveFromViewInfoMap("rv-never", "wheel", "view-1");
  EXPECT_FALSE(logs.Matching("for an ad unit that isn't there").empty());
}

// Clicks are told apart by view id: three on view-1 count once, and one on view-2 makes the total
// two.
TEST_F(AdMediationManagerTest, ClicksCountOncePerView) {
  sdk_->Script("itt-default").ShowsByDefault(ShowOutcome::Watched(5));
  auto& manager = Started();
  Advance(1);
  const auto viewed = manager.ShowInterstitial("itt-default", "match_end", "view-1");
  Advance(1);
  for (int i = 0; i < 3; ++i) sdk_->Click("itt-default");
  Advance(5);
  ASSERT_TRUE(viewed.IsCompleted());
  EXPECT_TRUE(viewed.Result().DidShow);
  ASSERT_EQ(Counted(StatsAction::interstitial_clicked).size(), 1U);
  EXPECT_EQ(std::get<std::string>(Counted(StatsAction::interstitial_clicked)[0]->at(StatsProp::ad_id)), "view-1");

  manager.LoadInterstitial("itt-default");
  Advance(1);
  manager.ShowInterstitial("itt-default", "match_end", "view-2");
  Advance(1);
  sdk_->Click("itt-default");
  Advance(1);
  EXPECT_EQ(Counted(StatsAction::interstitial_clicked).size(), 2U);
}

// For an unknown unit the waterfall key is missing rather than empty, so reading it with at()
// would throw.
TEST_F(AdMediationManagerTest, AUnitInNoPlacementHasAnEmptyWaterfall) {
  auto& manager = Started();
  const StatsProperties properties = manager.GetStatsProperties("nowhere", "appLovinMax", "Net");
  EXPECT_FALSE(properties.contains(StatsProp::waterfall));
  EXPECT_FALSE(manager.IsAdUnitHighcpm("nowhere"));
  EXPECT_EQ(
      std::get<std::string>(manager.GetStatsProperties("rv-default", "appLovinMax", "Net").at(StatsProp::waterfall)),
      "rv-default")
      << "a placement without a stats name goes by its unit id";
}

// Interstitial display.

TEST_F(AdMediationManagerTest, InterstitialDisplayOutcomes) {
  // One row for each outcome of the display. A success carries the message "succeeded", so error
  // is filled in for those rows too.
  struct Case {
    const char* name;
    bool readyAtStart;
    std::optional<LoadOutcome> load;  // the display's own load of the default unit
    ShowOutcome show;
    double waitSeconds;
    const char* error;
    bool didTimeOut;
    bool viewRecordLeft;
  };
  // 9.5 s and 10.5 s lie on either side of the 10 s that a display waits for its load. A load that
  // times out and one that answers false end with different messages, and DidTimeOut is set for
  // the first alone.
  const std::vector<Case> cases = {
      {"already ready", true, std::nullopt, ShowOutcome::Watched(2), 5, "succeeded", false, false},
      {"loads within 10 s", false, LoadOutcome::Fill(0.01, 9.5), ShowOutcome::Watched(2), 15, "succeeded", false,
       false},
      {"load times out", false, LoadOutcome::Fill(0.01, 10.5), ShowOutcome::Watched(2), 12,
       "timed_out_loading_interstitial", true, false},
      {"load answers false", false, LoadOutcome::NoFill(2), ShowOutcome::Watched(2), 5, "ad_failed_to_start", false,
       false},
      {"fails to display", true, std::nullopt, ShowOutcome::FailsToDisplay(-23, "busy"), 5, "failed_to_display", false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sdk_ = std::make_unique<StandInAds>(StandInAdsSettings{.initSeconds = 1.0, .fillRate = 1.0F});
    sdk_->Script("itt-high").LoadsByDefault(LoadOutcome::NoFill());
    sdk_->Script("itt-default")
        // An ad that has expired is not ready, and no retry runs beside the display's own load.
        .LoadsByDefault(c.readyAtStart ? LoadOutcome::Fill(0.01) : LoadOutcome::Fill(0.01).ExpiresAfter(0.2))
        .ShowsByDefault(c.show);
    auto& manager = Started();
    Advance(1);
    // Scripted after the start, so that the display's load gets this answer and not the start-up
    // load.
    if (c.load) sdk_->Script("itt-default").ThenLoad(*c.load);
    stats_.Counts.clear();
    const auto loadsBefore = LoadTimes("Load Interstitial itt-default").size();
    auto display = manager.DisplayVideoInterstitial("view-7", "level_end", false);
    // Checked before any time passes: the display starts its own load inside the call when nothing
    // is ready, and none otherwise.
    EXPECT_EQ(LoadTimes("Load Interstitial itt-default").size(), loadsBefore + (c.readyAtStart ? 0 : 1));
    Advance(c.waitSeconds);
    ASSERT_TRUE(display.IsCompleted());
    const VideoAdDisplayResult& result = display.Result();
    EXPECT_EQ(result.ErrorMessage, c.error);
    EXPECT_EQ(result.DidTimeOut, c.didTimeOut);
    EXPECT_EQ(result.ShownSuccessfully, std::string(c.error) == "succeeded");
    EXPECT_EQ(result.ViewId, "view-7");
    EXPECT_EQ(result.StatsPlacementName, "itt-default");
    // Dequeuing both checks for the record and removes it. None may be left: a success hands it to
    // the revenue event, and a failed display has to take it back.
    EXPECT_EQ(manager.DequeueFromViewInfoMap("itt-default").has_value(), c.viewRecordLeft);
    // A success kept its view record until the impression's revenue event took it.
    const bool succeeded = std::string(c.error) == "succeeded";
    const auto paid = Counted(StatsAction::interstitial_impression_ecpm);
    ASSERT_EQ(paid.size(), succeeded ? 1U : 0U);
    if (succeeded) {
      EXPECT_EQ(std::get<std::string>(paid[0]->at(StatsProp::ad_id)), "view-7");
      EXPECT_EQ(std::get<std::string>(paid[0]->at(StatsProp::trigger)), "level_end");
    }
    // The watched ad and the one that failed to display were both ready at the start, so a reload
    // is required after either.
    if (c.readyAtStart) {
      EXPECT_GT(LoadTimes("Load Interstitial itt-default").size(), loadsBefore) << "reloads after the show";
    }
    if (std::string(c.error) == "failed_to_display") {
      ASSERT_TRUE(result.ErrorInfo.has_value());
      EXPECT_EQ(result.ErrorInfo->code, -23);
    }
    // The next round replaces sdk_, which this manager refers to.
    manager_.reset();
  }
}

TEST_F(AdMediationManagerTest, ATearDownDuringAnInterstitialEndsItCancelledAndDropsTheViewRecord) {
  sdk_->Script("itt-high").LoadsByDefault(LoadOutcome::NoFill());
  sdk_->Script("itt-default").ShowsByDefault(ShowOutcome::NeverCloses());
  auto& manager = Started();
  Advance(1);
  auto display = manager.DisplayVideoInterstitial("view-8", "level_end", true);
  Advance(1);
  // No time passes between the tear-down and the checks, so TearDown itself has to cancel the
  // wait, let the display finish with its cancelled result and see the view record removed.
  manager.TearDown();
  ASSERT_TRUE(display.IsCompleted());
  EXPECT_EQ(display.Result().ErrorMessage, "cancelled_displaying_interstitial");
  EXPECT_FALSE(manager.DequeueFromViewInfoMap("itt-default").has_value());
}

TEST_F(AdMediationManagerTest, NoInterstitialPlacementAnswersAtOnce) {
  // A rewarded placement is the only one configured. The display has nothing to wait for and
  // answers inside the call, and without a placement there is no stats name to report.
  GameState::SetRawAdPlatformConfiguration(
      R"({"applovin": {"iOS": {"MediationKey": "k"}, "Android": {"Enabled": true, "MediationKey": "k", "Placements": {
        "RewardedVideo": {"PlacementName": "rv-default", "Enabled": true}}}}})");
  auto& manager = Started();
  Engine::TestLogSink logs;
  auto display = manager.DisplayVideoInterstitial("view-9", "level_end", false);
  ASSERT_TRUE(display.IsCompleted());
  EXPECT_EQ(display.Result().ErrorMessage, "no_placements");
  EXPECT_FALSE(display.Result().StatsPlacementName.has_value());
  EXPECT_FALSE(logs.Matching("Can't show an interstitial, no ad placements exist").empty());
}

// Rewarded display.

TEST_F(AdMediationManagerTest, RewardedDisplayOutcomes) {
  // Unlike the interstitial result, a full success leaves the error empty. shown is separate from
  // it: an ad closed without a reward was shown and still ends with the error "closed".
  struct Case {
    const char* name;
    bool readyAtStart;
    std::optional<LoadOutcome> load;  // the display's own load of the default unit
    ShowOutcome show;
    double waitSeconds;
    std::optional<std::string> error;
    bool shown;
    bool didTimeOut;
  };
  // The rows sit around two limits. A load may take 15 s: 14 is in time, 15.5 is not. A reward may
  // follow the close by 500 ms: 300 still pays, 800 ends as "closed".
  const std::vector<Case> cases = {
      {"ready, reward before the close", true, std::nullopt, ShowOutcome::Watched(2), 5, std::nullopt, true, false},
      {"loads at 14 s", false, LoadOutcome::Fill(0.01, 14), ShowOutcome::Watched(2), 20, std::nullopt, true, false},
      {"no load within 15 s", false, LoadOutcome::Fill(0.01, 15.5), ShowOutcome::Watched(2), 17, "timed_out", false,
       true},
      {"load answers false", false, LoadOutcome::NoFill(2), ShowOutcome::Watched(2), 5, "failed_to_load_ad", false,
       false},
      {"reward 300 ms after the close", true, std::nullopt, ShowOutcome::RewardAfterClose(2, 300), 5, std::nullopt,
       true, false},
      {"no reward within 500 ms", true, std::nullopt, ShowOutcome::RewardAfterClose(2, 800), 5, "closed", true, false},
      {"closed early", true, std::nullopt, ShowOutcome::ClosedEarly(1), 5, "closed", true, false},
      {"fails to display", true, std::nullopt, ShowOutcome::FailsToDisplay(-23, "busy"), 5, "failed_to_display", false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sdk_ = std::make_unique<StandInAds>(StandInAdsSettings{.initSeconds = 1.0, .fillRate = 1.0F});
    // With no fill on the other units, rv-default is the one ad that can serve the display.
    for (const char* unit : {"rv-high", "itt-high", "itt-default"})
      sdk_->Script(unit).LoadsByDefault(LoadOutcome::NoFill());
    sdk_->Script("rv-default")
        .LoadsByDefault(c.readyAtStart ? LoadOutcome::Fill(0.01) : LoadOutcome::Fill(0.01).ExpiresAfter(0.2))
        .ShowsByDefault(c.show);
    auto& manager = Started();
    Advance(1);
    if (c.load) sdk_->Script("rv-default").ThenLoad(*c.load);
    simulation_.Commands.clear();
    stats_.Counts.clear();
    auto display = manager.DisplayRewardedVideo("wheel", "view-3");
    Advance(c.waitSeconds);
    ASSERT_TRUE(display.IsCompleted());
    const VideoAdDisplayResult& result = display.Result();
    EXPECT_EQ(result.ErrorMessage, c.error);
    EXPECT_EQ(result.ShouldReward, !c.error.has_value());
    EXPECT_EQ(result.FinishedSuccessfully, !c.error.has_value());
    EXPECT_EQ(result.ShownSuccessfully, c.shown);
    EXPECT_EQ(result.DidTimeOut, c.didTimeOut);
    EXPECT_FALSE(result.IsRvFauxItt);
    EXPECT_EQ(result.ViewId, "view-3");
    EXPECT_EQ(result.StatsPlacementName, "rv-default");
    EXPECT_EQ(simulation_.Count(game::PlayerCommand::kSetFlag), 1) << "watched_rv rises at every request";
    // A shown ad's revenue event finds the view record with its trigger; none is left behind.
    const auto paid = Counted(StatsAction::rewarded_impression_ecpm);
    // Revenue follows the showing and not the reward, so the "closed" rows expect an impression
    // too.
    ASSERT_EQ(paid.size(), c.shown ? 1U : 0U);
    if (c.shown) {
      EXPECT_EQ(std::get<std::string>(paid[0]->at(StatsProp::trigger)), "wheel");
    }
    EXPECT_FALSE(manager.DequeueFromViewInfoMap("rv-default").has_value());
    if (c.error == "failed_to_display") {
      ASSERT_TRUE(result.ErrorInfo.has_value());
      EXPECT_EQ(result.ErrorInfo->code, -23);
    }
    if (!c.error) {
      ASSERT_TRUE(result.AdInfo.has_value());
      EXPECT_EQ(result.AdInfo->adUnitId, "rv-default");
    }
    manager_.reset();
  }
}

TEST_F(AdMediationManagerTest, TheFirstFauxCountRequestsAreServedByAReadyInterstitial) {
  sdk_->Script("rv-high").LoadsByDefault(LoadOutcome::NoFill());
  sdk_->Script("itt-high").LoadsByDefault(LoadOutcome::NoFill());
  sdk_->Script("itt-default").ShowsByDefault(ShowOutcome::Watched(1));
  sdk_->Script("rv-default").ShowsByDefault(ShowOutcome::Watched(1));
  auto& manager = Started();
  // Requests are measured against watched_rv: it stands at 0, 1 and 2 for the first three, which
  // is below 3, and at 3 for the fourth, which goes to the rewarded ad.
  manager.FauxInterstitialCount = 3;
  std::vector<std::string> served;
  for (int request = 0; request < 4; ++request) {
    // Gives the ad used in the round before time to load again.
    Advance(2);
    simulation_.Commands.clear();
    auto display = manager.DisplayRewardedVideo("wheel", "view-" + std::to_string(request));
    Advance(4);
    ASSERT_TRUE(display.IsCompleted());
    EXPECT_TRUE(display.Result().ShouldReward);
    EXPECT_FALSE(display.Result().IsRvFauxIttHighCPM);
    served.push_back(display.Result().IsRvFauxItt ? "interstitial" : "rewarded");
    // Each increment is applied before the next request.
    for (auto& command : simulation_.Commands)
      if (command.has_set_flag()) bed_.Execute(command);
  }
  EXPECT_EQ(served, (std::vector<std::string>{"interstitial", "interstitial", "interstitial", "rewarded"}));
  // Each request raised the flag, those served by an interstitial included, so four requests make
  // 4. The -1 would show an absent flag.
  EXPECT_EQ(bed_.Player().GetFlag("watched_rv", -1), 4);
}

TEST_F(AdMediationManagerTest, TheRewardedFormatFollowsTheHighCpmUnitsAndTheCpmExperiment) {
  struct Case {
    const char* name;
    bool highRvReady;
    bool highIttReady;
    bool defaultIttReady;
    double defaultIttRevenue;
    int cpmVariant;
    bool interstitial;
    bool highCpm;
  };
  // A revenue of 0.02 is a CPM of 20. With the experiment on, the default interstitial wins with
  // 0.5 (CPM 500) and loses with 0.001 (CPM 1). In the rows with it off, the high-CPM interstitial
  // serves when no high-CPM rewarded ad is ready, and highCpm marks that case.
  const std::vector<Case> cases = {
      {"a high-CPM rewarded ad wins without the experiment", true, true, true, 0.01, 0, false, false},
      {"a high-CPM interstitial stands in for a missing high-CPM rewarded ad", false, true, false, 0.01, 0, true, true},
      {"the experiment lets the best-paying default interstitial serve", true, false, true, 0.5, 1, true, false},
      {"the experiment keeps a better-paying rewarded ad", true, false, true, 0.001, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sdk_ = std::make_unique<StandInAds>(StandInAdsSettings{.initSeconds = 1.0, .fillRate = 1.0F});
    sdk_->Script("rv-high").LoadsByDefault(c.highRvReady ? LoadOutcome::Fill(0.02) : LoadOutcome::NoFill());
    sdk_->Script("itt-high").LoadsByDefault(c.highIttReady ? LoadOutcome::Fill(0.02) : LoadOutcome::NoFill());
    sdk_->Script("itt-default")
        .LoadsByDefault(c.defaultIttReady ? LoadOutcome::Fill(c.defaultIttRevenue) : LoadOutcome::NoFill());
    for (const char* unit : {"rv-high", "itt-high", "itt-default", "rv-default"})
      sdk_->Script(unit).ShowsByDefault(ShowOutcome::Watched(1));
    experiments_->Variants["optimize_video_ads_cpm_01"] = c.cpmVariant;
    auto& manager = Started();
    manager.OnPlayerExperimentsLoaded();  // the high-CPM units load from here
    Advance(1);
    // Guards the set-up: if the loads had not come out as the row says, the choice below would
    // prove nothing.
    ASSERT_EQ(manager.IsHighCPMRewardedAdReady(), c.highRvReady);
    ASSERT_EQ(manager.IsHighCPMInterstitialReady(), c.highIttReady);
    auto display = manager.DisplayRewardedVideo("shop", "view-5");
    Advance(4);
    ASSERT_TRUE(display.IsCompleted());
    EXPECT_EQ(display.Result().IsRvFauxItt, c.interstitial);
    EXPECT_EQ(display.Result().IsRvFauxIttHighCPM, c.highCpm);
    EXPECT_TRUE(display.Result().ShouldReward);
    manager_.reset();
  }
}

// The limit is strict: at 15.0 s the answer is still no, at 15.01 s it is yes. The manager is not
// initialised and rv-default has no fill, so the yes cannot come from a loaded ad.
TEST_F(AdMediationManagerTest, SimulatedAdsAreAvailableOnlyAfterFifteenSecondsOfRealTime) {
  simulatedAds_ = true;
  sdk_->Script("rv-default").LoadsByDefault(LoadOutcome::NoFill());
  auto& manager = Manager();
  Engine::Clock::Main().Reset();
  Engine::Clock::Main().AdvanceRealtime(15.0);
  EXPECT_FALSE(manager.IsRewardedVideoAvailable());
  Engine::Clock::Main().AdvanceRealtime(0.01);
  EXPECT_TRUE(manager.IsRewardedVideoAvailable()) << "no ad state is asked";
}

TEST_F(AdMediationManagerTest, AvailabilityCountsAReadyInterstitialForANewPlayerWithinTheFauxCount) {
  // None of the rewarded units fills, so availability can come from the default interstitial
  // alone.
  sdk_->Script("rv-high").LoadsByDefault(LoadOutcome::NoFill());
  sdk_->Script("itt-high").LoadsByDefault(LoadOutcome::NoFill());
  sdk_->Script("rv-default").LoadsByDefault(LoadOutcome::NoFill());
  auto& manager = Started();
  Advance(1);
  ASSERT_TRUE(manager.IsInterstitialReady());
  // With a count of 0, an absent watched_rv read as -1 lies within the count, since -1 < 0. Read
  // as 0 it does not, since 0 < 0 is false, and the display goes looking for a rewarded ad.
  manager.FauxInterstitialCount = 0;
  EXPECT_TRUE(manager.IsRewardedVideoAvailable()) << "the absent flag reads -1 here";
  auto display = manager.DisplayRewardedVideo("wheel", "view-6");
  EXPECT_FALSE(display.IsCompleted() && display.Result().IsRvFauxItt) << "but 0 in the display";
  // Longer than the 15 s load limit, but with no fill the load answers false, so the message is
  // not "timed_out".
  Advance(16);
  ASSERT_TRUE(display.IsCompleted());
  EXPECT_FALSE(display.Result().IsRvFauxItt);
  EXPECT_EQ(display.Result().ErrorMessage, "failed_to_load_ad");
}

}  // namespace
}  // namespace Vevidu::Game
