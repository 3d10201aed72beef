#include "platform/ads/StandInAds.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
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

  // A fresh clock and dispatcher, and a stand-in started on them.
  StandInAds& Start(StandInAdsSettings settings = Quick()) {
    events_.reset();
    ads_.reset();
    loop_.reset();
    loop_ = std::make_unique<Engine::TestLoop>();
    ads_ = std::make_unique<StandInAds>(std::move(settings));
    events_ = std::make_unique<Testing::RecordingAdEvents>(*ads_);
    Do([](StandInAds& ads) { ads.Initialize(kKey, "1234", true); });
    return *ads_;
  }

  void At(double time) {
    while (Now() + 1e-9 < time) loop_->Frame(kStep);
  }
  // The call as the game makes it, then the task pump at the same virtual time.
  void Do(const std::function<void(StandInAds&)>& call) {
    events_->Call([&] { call(*ads_); });
    loop_->Pump();
  }
  Strings Run(const std::vector<Step>& steps, double until) {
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

std::function<void(StandInAds&)> Load(AdFormat format, std::string unit) {
  return [format, unit](StandInAds& ads) { ads.Load(format, unit); };
}

std::function<void(StandInAds&)> Show(AdFormat format, std::string unit) {
  return [format, unit](StandInAds& ads) { ads.Show(format, unit, "end_of_match"); };
}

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
    EXPECT_EQ(ads_->IsAdOnScreen(), c.show.kind == ShowOutcome::Kind::NeverCloses);
  }
}

}  // namespace
}  // namespace Platform::Ads
