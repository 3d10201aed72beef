#include "platform/ads/StandInAds.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/TestLoop.h"
#include "platform/ads/testing/RecordingAdEvents.h"

namespace Platform::Ads {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kKey = "test-only mediation key";
// An exact binary fraction, so scripted times land on frames.
constexpr double kStep = 0.125;

double Now() { return Engine::Clock::Main().RealtimeSinceStartupPrecise(); }

// One call of the game at a virtual time.
struct Step {
  // Virtual seconds, in ascending order within a list: time is not turned back, so a step with an
  // earlier time would run at the current one.
  double at;
  std::function<void(StandInAds&)> call;
};

// Runs the stand-in under a virtual clock in frames of 1/8 s, makes the
// game's calls at their times and writes down every event with its time.
class StandInAdsTest : public ::testing::Test {
 protected:
  static StandInAdsSettings Quick() {
    StandInAdsSettings settings;
    settings.initSeconds = 0;
    return settings;
  }

  // A fresh clock and dispatcher, and a stand-in on them that nothing has called yet.
  StandInAds& Fresh(StandInAdsSettings settings) {
    events_.reset();
    ads_.reset();
    loop_.reset();
    loop_ = std::make_unique<Engine::TestLoop>();
    ads_ = std::make_unique<StandInAds>(std::move(settings));
    events_ = std::make_unique<Testing::RecordingAdEvents>(*ads_);
    return *ads_;
  }
  StandInAds& Start(StandInAdsSettings settings = Quick()) {
    Fresh(std::move(settings));
    Do([](StandInAds& ads) { ads.Initialize(kKey, "1234", true); });
    return *ads_;
  }

  // Moves in whole frames, so a time between two frames is overshot: 2.3 ends at 2.375. The 1e-9
  // keeps a rounding error in the clock from adding one frame too many.
  void At(double time) {
    while (Now() + 1e-9 < time) loop_->Frame(kStep);
  }
  // The call as the game makes it, then the task pump at the same virtual time.
  void Do(const std::function<void(StandInAds&)>& call) {
    events_->Call([&] { call(*ads_); });
    // Delivers what falls due at once, such as a load with no latency, before the next step of the
    // same time is made.
    loop_->Pump();
  }
  Strings Run(const std::vector<Step>& steps, double until) {
    // Drops what came before the first step, so the initialised event raised during Start is not
    // in the expected lists.
    events_->lines.clear();
    for (const auto& step : steps) {
      At(step.at);
      Do(step.call);
    }
    At(until);
    return events_->lines;
  }

  std::unique_ptr<Engine::TestLoop> loop_;
  std::unique_ptr<StandInAds> ads_;
  std::unique_ptr<Testing::RecordingAdEvents> events_;
};

// Captures by copy, since the call runs later, when the argument is gone.
std::function<void(StandInAds&)> Load(AdFormat format, std::string unit) {
  return [format, unit](StandInAds& ads) { ads.Load(format, unit); };
}

// The placement is fixed; the test of the records looks for it on the shown ad.
std::function<void(StandInAds&)> Show(AdFormat format, std::string unit) {
  return [format, unit](StandInAds& ads) { ads.Show(format, unit, "end_of_match"); };
}

// The cases load at 1, show at 2 and run to 20, so the expected times follow from the scripts: a
// latency of 0.5 answers at 1.50, and 5 seconds of watching end at 7.00. A show with nothing ready
// gives -7001, whether the load failed, is still under way or has expired.
TEST_F(StandInAdsTest, EachFullScreenScriptGivesItsEventsInOrderAtTheirTimes) {
  struct Case {
    const char* name;
    AdFormat format;
    LoadOutcome load;
    ShowOutcome show;
    Strings events;
  };
  constexpr auto kItt = AdFormat::Interstitial;
  constexpr auto kRv = AdFormat::Rewarded;
  constexpr auto kOpen = AdFormat::AppOpen;
  // Expiry counts from the load's answer, not from the request: filled at 1.50 with 0.25 s to
  // live, the ad is no longer ready at 1.75, before the show. A reward 250 ms after the close at
  // 7.00 lands at 7.25.
  const std::vector<Case> cases{
      {"interstitial watched",
       kItt,
       LoadOutcome::Fill(0.01),
       ShowOutcome::Watched(5),
       {"1.50 Interstitial loaded u", "2.00 Interstitial displayed u", "2.00 Interstitial revenue paid u 0.01",
        "7.00 Interstitial hidden u"}},
      {"interstitial no fill",
       kItt,
       LoadOutcome::NoFill(),
       ShowOutcome::Watched(5),
       {"1.50 Interstitial load failed u 204", "2.00 Interstitial failed to display u -7001"}},
      {"interstitial load failed",
       kItt,
       LoadOutcome::Error(-5001, "Ad load failed", 0.25),
       ShowOutcome::Watched(),
       {"1.25 Interstitial load failed u -5001", "2.00 Interstitial failed to display u -7001"}},
      {"interstitial other error",
       kItt,
       LoadOutcome::Error(-1009, "No connection"),
       ShowOutcome::Watched(),
       {"1.50 Interstitial load failed u -1009", "2.00 Interstitial failed to display u -7001"}},
      {"slow load misses the show",
       kItt,
       LoadOutcome::Fill(0.01, 4),
       ShowOutcome::Watched(),
       {"2.00 Interstitial failed to display u -7001", "5.00 Interstitial loaded u"}},
      {"expired before the show",
       kItt,
       LoadOutcome::Fill(0.01).ExpiresAfter(0.25),
       ShowOutcome::Watched(),
       {"1.50 Interstitial loaded u", "2.00 Interstitial failed to display u -7001"}},
      {"rewarded watched: reward before the close",
       kRv,
       LoadOutcome::Fill(0.02),
       ShowOutcome::Watched(5),
       {"1.50 Rewarded loaded u", "2.00 Rewarded displayed u", "2.00 Rewarded revenue paid u 0.02",
        "7.00 Rewarded reward received u", "7.00 Rewarded hidden u"}},
      {"rewarded: reward 250 ms after the close",
       kRv,
       LoadOutcome::Fill(0.02),
       ShowOutcome::RewardAfterClose(5, 250),
       {"1.50 Rewarded loaded u", "2.00 Rewarded displayed u", "2.00 Rewarded revenue paid u 0.02",
        "7.00 Rewarded hidden u", "7.25 Rewarded reward received u"}},
      {"rewarded closed early: no reward",
       kRv,
       LoadOutcome::Fill(0.02),
       ShowOutcome::ClosedEarly(2),
       {"1.50 Rewarded loaded u", "2.00 Rewarded displayed u", "2.00 Rewarded revenue paid u 0.02",
        "4.00 Rewarded hidden u"}},
      {"rewarded: the close never comes",
       kRv,
       LoadOutcome::Fill(0.02),
       ShowOutcome::NeverCloses(),
       {"1.50 Rewarded loaded u", "2.00 Rewarded displayed u", "2.00 Rewarded revenue paid u 0.02"}},
      {"rewarded fails to display",
       kRv,
       LoadOutcome::Fill(0.02),
       ShowOutcome::FailsToDisplay(-7003, "Player left"),
       {"1.50 Rewarded loaded u", "2.00 Rewarded failed to display u -7003"}},
      {"app-open watched",
       kOpen,
       LoadOutcome::Fill(0.005, 0.75),
       ShowOutcome::Watched(3),
       {"1.75 AppOpen loaded u", "2.00 AppOpen displayed u", "2.00 AppOpen revenue paid u 0.005",
        "5.00 AppOpen hidden u"}},
      {"app-open fails to display",
       kOpen,
       LoadOutcome::Fill(0.005),
       ShowOutcome::FailsToDisplay(-7003, "Gone"),
       {"1.50 AppOpen loaded u", "2.00 AppOpen failed to display u -7003"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start().Script("u").ThenLoad(c.load).ThenShow(c.show);
    EXPECT_EQ(Run({{1, Load(c.format, "u")}, {2, Show(c.format, "u")}}, 20), c.events);
    EXPECT_EQ(events_->faults, Strings{});
    // Closing or failing to display frees the screen; the script without a close still holds it at
    // 20.
    EXPECT_EQ(ads_->IsAdOnScreen(), c.show.kind == ShowOutcome::Kind::NeverCloses);
  }
}

// The first rewarded show lasts from 1 to 6, so the interstitial asked for at 2 is refused with
// -7002. The rewarded show at 7 gets -7001, because its ad was used up. The load at 8 answers at
// 8.50 and makes the show at 9 possible, which closes at 14.
TEST_F(StandInAdsTest, ALoadedAdServesOneShowAndOnlyOneFullScreenAdIsUpAtATime) {
  Start().Script("rv").LoadsByDefault(LoadOutcome::Fill(0.02)).ShowsByDefault(ShowOutcome::Watched(5));
  ads_->Script("itt").LoadsByDefault(LoadOutcome::Fill(0.01));
  const auto lines = Run({{0, Load(AdFormat::Rewarded, "rv")},
                          {0, Load(AdFormat::Interstitial, "itt")},
                          {1, Show(AdFormat::Rewarded, "rv")},
                          // The rewarded ad is on screen: the interstitial cannot show.
                          {2, Show(AdFormat::Interstitial, "itt")},
                          // Closed at 6: the same ad cannot show again.
                          {7, Show(AdFormat::Rewarded, "rv")},
                          {8, Load(AdFormat::Rewarded, "rv")},
                          {9, Show(AdFormat::Rewarded, "rv")}},
                         15);
  EXPECT_EQ(lines, (Strings{"0.50 Rewarded loaded rv", "0.50 Interstitial loaded itt", "1.00 Rewarded displayed rv",
                            "1.00 Rewarded revenue paid rv 0.02", "2.00 Interstitial failed to display itt -7002",
                            "6.00 Rewarded reward received rv", "6.00 Rewarded hidden rv",
                            "7.00 Rewarded failed to display rv -7001", "8.50 Rewarded loaded rv",
                            "9.00 Rewarded displayed rv", "9.00 Rewarded revenue paid rv 0.02",
                            "14.00 Rewarded reward received rv", "14.00 Rewarded hidden rv"}));
  EXPECT_TRUE(ads_->IsReady(AdFormat::Interstitial, "itt")) << "the refused show leaves its ad loaded";
  EXPECT_FALSE(ads_->IsReady(AdFormat::Rewarded, "rv"));
  EXPECT_FALSE(ads_->IsReady(AdFormat::Interstitial, "rv")) << "readiness is per format";
  EXPECT_EQ(events_->faults, Strings{});
}

TEST_F(StandInAdsTest, UntilInitialisedLoadsProduceNoEventsAtAll) {
  struct Case {
    const char* name;
    std::optional<double> initSeconds;
    const char* key;
    Strings events;
  };
  // Loads asked for at 1 are lost, not held back until the start at 2. The banner's first load is
  // lost as well, but its timer runs from Create, so it fills at 1 + 30 = 31; the tick after that,
  // at 61, lies past the end of the run.
  const std::vector<Case> cases{
      // The banner made before the start loads at its first refresh.
      {"initialised after 2 s",
       2.0,
       kKey,
       {"2.00 initialised US", "3.50 Interstitial loaded u", "31.00 Banner loaded bar",
        "31.00 Banner revenue paid bar 0.001"}},
      {"initialised never", std::nullopt, kKey, {}},
      {"no key: the SDK does not start", 0.0, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StandInAdsSettings settings;
    settings.initSeconds = c.initSeconds;
    // Fresh instead of Start, because Initialize is one of the steps here and its event belongs in
    // the expected lines.
    Fresh(settings).Script("u").LoadsByDefault(LoadOutcome::Fill(0.01));
    ads_->Script("bar").LoadsByDefault(LoadOutcome::Fill(0.001, 0));
    const auto lines = Run({{0, [&c](StandInAds& ads) { ads.Initialize(c.key, "1234", false); }},
                            {1, Load(AdFormat::Interstitial, "u")},
                            {1, Load(AdFormat::Rewarded, "u")},
                            {1, Load(AdFormat::AppOpen, "u")},
                            {1,
                             [](StandInAds& ads) {
                               ads.Create(AdFormat::Banner, "bar", AdViewPosition::BottomCenter);
                               ads.ShowPlaced(AdFormat::Banner, "bar");
                             }},
                            // Only the load after "initialised" counts.
                            {3, Load(AdFormat::Interstitial, "u")}},
                           60);
    EXPECT_EQ(lines, c.events);
    // Initialize, three early loads, Create, ShowPlaced and the late load make seven; scripting a
    // unit is not logged.
    EXPECT_EQ(ads_->Log().Calls().size(), 7U) << "every call is still written down";
  }
}

TEST_F(StandInAdsTest, EachPlacedScriptGivesItsEventsAtTheirTimes) {
  // Creates and shows in one call, before the load can answer, so the ad is already visible by
  // then and its revenue is paid right after the loaded event.
  const auto create = [](AdFormat format) {
    return [format](StandInAds& ads) {
      ads.Create(format, "p", AdViewPosition::TopCenter);
      ads.ShowPlaced(format, "p");
    };
  };
  // Serves the placed-ad methods that take just a format and a unit, so the steps below can name
  // them by member pointer.
  const auto call = [](void (StandInAds::*method)(AdFormat, const std::string&), AdFormat format) {
    return [method, format](StandInAds& ads) { (ads.*method)(format, "p"); };
  };
  constexpr auto kBanner = AdFormat::Banner;
  constexpr auto kMRec = AdFormat::MRec;
  struct Case {
    const char* name;
    std::vector<LoadOutcome> loads;  // then fills at once
    std::vector<Step> steps;
    double until;
    Strings events;
  };
  // Refreshes keep to multiples of 30 from Create at 0. Hiding at 40 skips the ticks at 60 and 90;
  // showing at 100 brings no load of its own, so the next comes at 120, and after the destroy at
  // 125 the tick at 150 finds no ad. With the MREC paused from 10 to 70, the reloads at 45 and 50
  // still load, and refreshing is back at 90.
  const std::vector<Case> cases{
      {"a shown banner refreshes every 30 s",
       {},
       {{0, create(kBanner)}},
       100,
       {"0.00 Banner loaded p", "0.00 Banner revenue paid p 0.001", "30.00 Banner loaded p",
        "30.00 Banner revenue paid p 0.001", "60.00 Banner loaded p", "60.00 Banner revenue paid p 0.001",
        "90.00 Banner loaded p", "90.00 Banner revenue paid p 0.001"}},
      {"nothing while hidden or destroyed",
       {},
       {{0, create(kBanner)},
        {40, call(&StandInAds::HidePlaced, kBanner)},
        {100, call(&StandInAds::ShowPlaced, kBanner)},
        {125, call(&StandInAds::Destroy, kBanner)}},
       300,
       {"0.00 Banner loaded p", "0.00 Banner revenue paid p 0.001", "30.00 Banner loaded p",
        "30.00 Banner revenue paid p 0.001", "120.00 Banner loaded p", "120.00 Banner revenue paid p 0.001"}},
      {"loaded while hidden, paid when shown",
       {LoadOutcome::Fill(0.003, 0.5)},
       {{0, [](StandInAds& ads) { ads.Create(AdFormat::Banner, "p", AdViewPosition::BottomCenter); }},
        {5, call(&StandInAds::ShowPlaced, kBanner)}},
       20,
       {"0.50 Banner loaded p", "5.00 Banner revenue paid p 0.003"}},
      {"a refresh without a fill",
       {LoadOutcome::Fill(0.001, 0), LoadOutcome::NoFill(0)},
       {{0, create(kBanner)}},
       70,
       {"0.00 Banner loaded p", "0.00 Banner revenue paid p 0.001", "30.00 Banner load failed p 204",
        "60.00 Banner loaded p", "60.00 Banner revenue paid p 0.001"}},
      {"the MREC's refresh paused, reloaded and resumed",
       {},
       {{0, create(kMRec)},
        {10, call(&StandInAds::StopAutoRefresh, kMRec)},
        {45, call(&StandInAds::Reload, kMRec)},
        {50, call(&StandInAds::Reload, kMRec)},
        {70, call(&StandInAds::StartAutoRefresh, kMRec)}},
       100,
       {"0.00 MRec loaded p", "0.00 MRec revenue paid p 0.001", "45.00 MRec loaded p",
        "45.00 MRec revenue paid p 0.001", "50.00 MRec loaded p", "50.00 MRec revenue paid p 0.001",
        "90.00 MRec loaded p", "90.00 MRec revenue paid p 0.001"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& script = Start().Script("p");
    for (const auto& load : c.loads) script.ThenLoad(load);
    // Takes over when the case's own loads are used up; the latency of 0 puts a refresh and its
    // answer at the same time.
    script.LoadsByDefault(LoadOutcome::Fill(0.001, 0));
    EXPECT_EQ(Run(c.steps, c.until), c.events);
    EXPECT_EQ(events_->faults, Strings{});
  }
}

// The waterfall's fill of 0.01 an impression is a CPM of 10, so the bid of 15 beats it and earns
// 0.015, while the bid of 5 loses. Against a no-fill the bid of 5 is enough and earns 0.005, but
// no bid turns a waterfall error into a fill.
TEST_F(StandInAdsTest, ABidAttachedToTheUnitWinsWhenItBeatsTheWaterfall) {
  struct Case {
    const char* name;
    std::optional<LocalExtraValue> attached;
    LoadOutcome waterfall;
    Strings events;
    const char* winner;
    double revenue;
  };
  const LocalExtraValue bid15 = PreBid{"slot-rv", 15, "opaque-15"};
  const LocalExtraValue bid5 = PreBid{"slot-rv", 5, "opaque-5"};
  const LocalExtraValue error = PreBidError{3, "no bid"};
  const std::vector<Case> cases{
      {"no bid", std::nullopt, LoadOutcome::Fill(0.01, 0.5, "Net A"), {"0.50 Rewarded loaded u"}, "Net A", 0.01},
      {"a bid above the waterfall",
       bid15,
       LoadOutcome::Fill(0.01, 0.5, "Net A"),
       {"0.50 Rewarded loaded u"},
       "Stand-in Bidder",
       0.015},
      {"a bid below the waterfall",
       bid5,
       LoadOutcome::Fill(0.01, 0.5, "Net A"),
       {"0.50 Rewarded loaded u"},
       "Net A",
       0.01},
      {"an error attached changes nothing",
       error,
       LoadOutcome::Fill(0.01, 0.5, "Net A"),
       {"0.50 Rewarded loaded u"},
       "Net A",
       0.01},
      {"a bid fills where the waterfall has none",
       bid5,
       LoadOutcome::NoFill(),
       {"0.50 Rewarded loaded u"},
       "Stand-in Bidder",
       0.005},
      {"a bid cannot mend an error",
       bid15,
       LoadOutcome::Error(-1009, "No connection"),
       {"0.50 Rewarded load failed u -1009"},
       "",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case's outcome serves the first load; the default, a plain fill from Net A, serves the
    // second load further down.
    Start().Script("u").ThenLoad(c.waterfall).LoadsByDefault(LoadOutcome::Fill(0.01, 0.5, "Net A"));
    // Index 1 is a bid and index 2 a bid error. They go under different keys, and the auction
    // reads the response key alone.
    const auto attach = [&c](StandInAds& ads) {
      if (c.attached)
        ads.SetLocalExtraParameter(
            "u", c.attached->index() == 2 ? StandInAds::BidErrorParameter : StandInAds::BidResponseParameter,
            *c.attached);
    };
    // The bid is attached after the load was asked for, before it answers.
    EXPECT_EQ(Run({{0, Load(AdFormat::Rewarded, "u")}, {0.25, attach}}, 1), c.events);
    // An empty winner marks the case that ends in an error, where there is no loaded ad to look
    // at.
    if (c.winner[0] == '\0') continue;
    const AdInfo& info = events_->lastLoaded;
    EXPECT_EQ(info.networkName, c.winner);
    EXPECT_DOUBLE_EQ(info.revenue, c.revenue);
    ASSERT_TRUE(info.waterfallInfo.has_value());
    const bool bidding = c.attached && c.attached->index() == 1;
    // A bid is listed beside the waterfall's network even when it loses; an error under its own
    // key adds no entry.
    EXPECT_EQ(info.waterfallInfo->networkResponses.size(), bidding ? 2U : 1U);
    // The DSP name is set for a winning bid and stays empty when the waterfall wins.
    EXPECT_EQ(info.dspName, c.winner == std::string("Stand-in Bidder") ? "Stand-in DSP" : "");

    // A bid serves one auction: the next load is the waterfall's alone.
    events_->lines.clear();
    Do(Load(AdFormat::Rewarded, "u"));
    // The default load answers after 0.5 s, so one more second covers it. A bid of 15 left in
    // place would win again here.
    At(Now() + 1);
    EXPECT_EQ(events_->lastLoaded.networkName, "Net A");
  }
}

// Follows one ad from load to show and then a no-fill. The load at 0 answers at 1.25, before the
// show at 2, and the load at 10 answers at 10.50, before the run ends at 12.
TEST_F(StandInAdsTest, TheRecordsCarryWhatTheGameReads) {
  Start().Script("u").ThenLoad(LoadOutcome::Fill(0.0125, 1.25, "Net A")).ThenLoad(LoadOutcome::NoFill(0.5));
  AdInfo loaded;
  AdInfo shown;
  AdErrorInfo failed;
  // These handlers copy the whole records, of which the recorder's lines give just a part.
  auto& events = ads_->Events(AdFormat::Interstitial);
  auto a = events.loaded.Subscribe([&](const std::string&, const AdInfo& info) { loaded = info; });
  auto b = events.displayed.Subscribe([&](const std::string&, const AdInfo& info) { shown = info; });
  auto c = events.loadFailed.Subscribe([&](const std::string&, const AdErrorInfo& error) { failed = error; });
  Run({{0, Load(AdFormat::Interstitial, "u")},
       {2, Show(AdFormat::Interstitial, "u")},
       {10, Load(AdFormat::Interstitial, "u")}},
      12);

  EXPECT_EQ(loaded.adUnitId, "u");
  EXPECT_EQ(loaded.format, AdFormat::Interstitial);
  EXPECT_EQ(loaded.networkName, "Net A");
  EXPECT_EQ(loaded.networkPlacement, "Net A/u");
  EXPECT_EQ(loaded.creativeIdentifier, "creative-1");
  EXPECT_DOUBLE_EQ(loaded.revenue, 0.0125);
  EXPECT_EQ(loaded.placement, "") << "no placement before the show";
  // The latency of 1.25 s appears as 1250 ms, for the waterfall and its one network alike. That
  // network has no error code because it filled, and its last field is false because it is not the
  // bidder.
  const AdWaterfallInfo waterfall{"Stand-in waterfall", "control", 1250, {{"Net A", 1250, std::nullopt, false}}};
  EXPECT_EQ(loaded.waterfallInfo, waterfall);
  EXPECT_EQ(loaded.dspName, "");
  EXPECT_EQ(shown.placement, "end_of_match") << "the show's placement is on the shown ad";
  // The number is given out in the auction, so showing the ad does not draw a new one.
  EXPECT_EQ(shown.creativeIdentifier, loaded.creativeIdentifier);

  EXPECT_EQ(failed.code, AdErrorCodes::NoFill);
  EXPECT_EQ(failed.message, "No Fill");
  EXPECT_EQ(failed.adLoadFailureInfo, "No network of the waterfall had an ad");
  // A failed load carries its waterfall too, and there the network holds the error code that a
  // filled one lacks.
  ASSERT_TRUE(failed.waterfallInfo.has_value());
  EXPECT_EQ(failed.waterfallInfo->networkResponses.at(0).errorCode, AdErrorCodes::NoFill);
  EXPECT_EQ(failed.ToString(), "code=204 message=No Fill");
}

TEST_F(StandInAdsTest, SwitchesConsentVersionsAndParametersAreKeptAndEveryCallIsLoggedWithItsTime) {
  StandInAdsSettings settings = Quick();
  // A provider set to false must be told apart from one that is not listed: 89 answers No, while 1
  // answers Unknown.
  settings.additionalConsent = {{89, false}, {7, true}};
  settings.isTablet = true;
  Start(settings);
  Run({{1, [](StandInAds& ads) { ads.SetMuted(true); }},
       {1, [](StandInAds& ads) { ads.SetAdvertiserTrackingEnabled(true); }},
       {2.5, [](StandInAds& ads) { ads.SetLocalExtraParameter("u", "segment", std::string("whales")); }},
       {3, [](StandInAds& ads) { ads.ShowMediationDebugger(); }},
       {4, [](StandInAds& ads) { ads.Click("u"); }}},
      5);
  // Without a game window no overlay is built, and the name last asked for counts as open.
  EXPECT_EQ(ads_->OpenDebugger(), "mediation");
  // Made after Run has reached 5, hence the 5.00 on the last line of the log.
  Do([](StandInAds& ads) { ads.ShowCreativeDebugger(); });
  EXPECT_EQ(ads_->OpenDebugger(), "creative");
  EXPECT_TRUE(ads_->IsMuted());
  EXPECT_TRUE(ads_->IsAdvertiserTrackingEnabled());
  EXPECT_TRUE(ads_->IsVerbose());
  EXPECT_TRUE(ads_->IsTablet());
  EXPECT_EQ(ads_->UserId(), "1234");
  EXPECT_EQ(ads_->AdditionalConsentStatus(89), ConsentAnswer::No);
  EXPECT_EQ(ads_->AdditionalConsentStatus(7), ConsentAnswer::Yes);
  EXPECT_EQ(ads_->AdditionalConsentStatus(1), ConsentAnswer::Unknown);
  EXPECT_EQ(ads_->SdkVersion(), "1.0.0-standin");
  ASSERT_EQ(ads_->MediatedNetworks().size(), 2U);
  EXPECT_EQ(ads_->MediatedNetworks()[1].adapterVersion, "2.3.1.0");
  const auto* segment = ads_->LocalExtraParameter("u", "segment");
  ASSERT_NE(segment, nullptr);
  EXPECT_EQ(std::get<std::string>(*segment), "whales");
  EXPECT_EQ(ads_->LocalExtraParameter("u", "other"), nullptr);
  // The times are those of the calls, not of their effects. Click is logged although unit u has no
  // ad on screen.
  EXPECT_EQ(ads_->Log().Lines(),
            (Strings{"0.00 Initialize key=<set> userId=1234 verbose=true", "1.00 SetMuted true",
                     "1.00 SetAdvertiserTrackingEnabled true", "2.50 SetLocalExtraParameter u segment=whales",
                     "3.00 ShowMediationDebugger", "4.00 Click u", "5.00 ShowCreativeDebugger"}));
  for (const auto& line : ads_->Log().Lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

// The clicks at 0.5 and 3 hit ads that are loaded but not shown, so they bring no event. The
// rewarded ad shown at 1 stays up until 6, past the end of the run, which is why no hidden line is
// expected. The banner's click at 4 gets through beside it, because Click looks for the unit's
// name.
TEST_F(StandInAdsTest, ClicksOnRequestReachTheAdOnScreenOnly) {
  Start().Script("rv").ThenLoad(LoadOutcome::Fill(0.02)).ThenShow(ShowOutcome::Watched(5));
  ads_->Script("bar").LoadsByDefault(LoadOutcome::Fill(0.001, 0));
  const auto click = [](const char* unit) { return [unit](StandInAds& ads) { ads.Click(unit); }; };
  const auto lines = Run({{0, Load(AdFormat::Rewarded, "rv")},
                          {0.5, click("rv")},  // loaded, not on screen
                          {1, Show(AdFormat::Rewarded, "rv")},
                          {2, click("rv")},
                          {3, [](StandInAds& ads) { ads.Create(AdFormat::Banner, "bar", AdViewPosition::TopCenter); }},
                          {3, click("bar")},  // hidden
                          {4, [](StandInAds& ads) { ads.ShowPlaced(AdFormat::Banner, "bar"); }},
                          {4, click("bar")}},
                         5);
  EXPECT_EQ(lines, (Strings{"0.50 Rewarded loaded rv", "1.00 Rewarded displayed rv",
                            "1.00 Rewarded revenue paid rv 0.02", "2.00 Rewarded clicked rv", "3.00 Banner loaded bar",
                            "4.00 Banner revenue paid bar 0.001", "4.00 Banner clicked bar"}));
}

TEST_F(StandInAdsTest, UnscriptedLoadsDrawFromTheSeededFillRateAndCpmRange) {
  struct Case {
    const char* name;
    float fillRate;
    int fills;  // of 40 loads
  };
  // The two ends of the range do not depend on what the generator draws, so exact counts can be
  // expected.
  const std::vector<Case> cases{{"never fills", 0, 0}, {"always fills", 1, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StandInAdsSettings settings = Quick();
    settings.fillRate = c.fillRate;
    // A CPM between 2 and 8 dollars is 0.002 to 0.008 dollars for one impression, the bounds
    // checked below.
    settings.cpmMin = 2;
    settings.cpmMax = 8;
    Start(settings);
    std::vector<double> revenues;
    auto keep = ads_->Events(AdFormat::Interstitial).loaded.Subscribe([&](const std::string&, const AdInfo& info) {
      revenues.push_back(info.revenue);
    });
    std::vector<Step> steps;
    // One load a second, answered after the default 0.5 s: the last, at 39, answers at 39.50,
    // within the run to 41.
    for (int i = 0; i < 40; ++i) steps.push_back({i * 1.0, Load(AdFormat::Interstitial, "u")});
    Run(steps, 41);
    EXPECT_EQ(static_cast<int>(revenues.size()), c.fills);
    for (double revenue : revenues) {
      EXPECT_GE(revenue, 0.002);
      EXPECT_LE(revenue, 0.008);
    }
  }
  // The same seed draws the same run; another seed another.
  const auto draws = [this](std::uint32_t seed) {
    StandInAdsSettings settings = Quick();
    settings.seed = seed;
    // At one half both fills and no-fills can occur, so a different sequence of draws can show up
    // in the lines.
    settings.fillRate = 0.5F;
    Start(settings);
    std::vector<Step> steps;
    for (int i = 0; i < 20; ++i) steps.push_back({i * 1.0, Load(AdFormat::Rewarded, "u")});
    Strings lines = Run(steps, 21);
    // The lines for loads hold no price, so the last revenue is added to compare the CPM draws as
    // well.
    lines.push_back(std::to_string(events_->lastLoaded.revenue));
    return lines;
  };
  const Strings first = draws(7);
  // Start builds a new generator from the seed, so the second run repeats the first instead of
  // continuing it.
  EXPECT_EQ(draws(7), first);
  EXPECT_NE(draws(8), first);
}

TEST_F(StandInAdsTest, AStandInThatIsGoneAnswersNothingMore) {
  Start().Script("u").LoadsByDefault(LoadOutcome::Fill(0.01)).ShowsByDefault(ShowOutcome::Watched(5));
  Run({{0, Load(AdFormat::Rewarded, "u")},
       {1, Show(AdFormat::Rewarded, "u")},
       {2, Load(AdFormat::Rewarded, "u")},
       {2,
        [](StandInAds& ads) {
          ads.Create(AdFormat::Banner, "bar", AdViewPosition::BottomCenter);
          ads.ShowPlaced(AdFormat::Banner, "bar");
        }}},
      2);
  events_->lines.clear();
  ads_.reset();
  // Runs the queue past all of these times. A queued action that skipped the lifetime check in
  // Later would reach a destroyed object here.
  At(100);
  EXPECT_EQ(events_->lines, Strings{}) << "no close, reward, load or refresh after the stand-in went";
}

}  // namespace
}  // namespace Platform::Ads
