#include "platform/attribution/AdjustSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/TestLoop.h"

namespace Platform::Attribution {
namespace {

using Strings = std::vector<std::string>;

// Lower case letters and digits only, as Start demands; unlike an event token it need not have six
// characters.
constexpr const char* kAppToken = "testonlyapp1";

AdjustAttribution Paid() { return {"abc123", "Spring Promo", "Paid Social", "spring", "group7", "video_a", "clk"}; }

// Writes down each answer with the time it came, whether it came on the main
// thread and whether it came inside the call that asked for it.
class AdjustSdkTest : public ::testing::Test {
 protected:
  // A snapshot taken as the answer arrives, since the clock and the flag will have moved on by the
  // time the test looks.
  struct Answer {
    std::string what;
    double time;
    bool mainThread;
    bool insideCall;
  };

  void Record(std::string what) {
    answers_.push_back(
        {std::move(what), Engine::Clock::Main().RealtimeSinceStartupPrecise(), Engine::IsMainThread(), insideCall_});
  }
  AdjustConfig Config() {
    AdjustConfig config{kAppToken, AdjustEnvironment::Sandbox, true, nullptr};
    // The callback points back at the fixture, which outlives the SDK objects the tests create as
    // locals.
    config.attributionChanged = [this](const AdjustAttribution& a) { Record("changed " + a.network); };
    return config;
  }

  Engine::TestLoop loop_;
  std::vector<Answer> answers_;
  bool insideCall_ = false;
};

TEST_F(AdjustSdkTest, TheDeviceIdAttributionAndChangeArriveLaterOnTheMainThread) {
  AdjustSettings settings;
  settings.attribution = AdjustAttribution{"org001", "Organic", "Organic", "", "", "", ""};
  AdjustSdk sdk(settings);
  // Raised around all the calls below, so an answer given from inside one of them would be
  // recorded as such and fail the later check.
  insideCall_ = true;
  sdk.Start(Config());
  // Scripted before the questions are asked, yet it arrives last, because the due time decides:
  // 0.5 for the id, 1.0 for the attribution, 5.0 for the change.
  sdk.ScriptAttributionChange(5.0, Paid());
  sdk.GetAdid([this](const std::string& id) { Record("adid " + id); });
  sdk.GetAttribution([this](const std::optional<AdjustAttribution>& a) { Record("attribution " + a->network); });
  insideCall_ = false;
  EXPECT_TRUE(answers_.empty());

  loop_.Advance(10, 0.1);
  ASSERT_EQ(answers_.size(), 3U);
  EXPECT_EQ(answers_[0].what, "adid standin-adid-0001");
  EXPECT_EQ(answers_[1].what, "attribution Organic");
  EXPECT_EQ(answers_[2].what, "changed Paid Social");
  // The small tolerance absorbs rounding from adding up many steps of 0.1, which has no exact
  // binary form.
  EXPECT_GE(answers_[0].time, settings.deviceIdSeconds - 1e-9);
  EXPECT_GE(answers_[1].time, settings.attributionSeconds - 1e-9);
  EXPECT_GE(answers_[2].time, 5.0 - 1e-9);
  // An upper bound as well: the loop moves in steps of 0.1, so the change should come within a
  // step or so of 5.0.
  EXPECT_LT(answers_[2].time, 5.2);
  for (const auto& answer : answers_) {
    EXPECT_TRUE(answer.mainThread) << answer.what;
    EXPECT_FALSE(answer.insideCall) << answer.what;
  }
  // After the change the SDK answers the new attribution.
  std::optional<AdjustAttribution> now;
  sdk.GetAttribution([&](const std::optional<AdjustAttribution>& a) { now = a; });
  loop_.Advance(2, 0.1);
  EXPECT_EQ(now, Paid());
}

TEST_F(AdjustSdkTest, WithoutAnAttributionTheAnswerIsNoneAndTheTrackingRequestGivesTheScriptedStatus) {
  AdjustSettings settings;
  settings.trackingAnswer = TrackingStatus::Authorized;
  AdjustSdk sdk(settings);
  sdk.Start(Config());
  bool asked = false;
  // Starts out filled, so finding it empty later proves that the answer overwrote it and was not
  // merely missing.
  std::optional<AdjustAttribution> attribution = Paid();
  std::optional<TrackingStatus> status;
  sdk.GetAttribution([&](const std::optional<AdjustAttribution>& a) {
    asked = true;
    attribution = a;
  });
  sdk.RequestTrackingAuthorization([&](TrackingStatus s) { status = s; });
  // Pumps without advancing by the prompt's default 2 seconds, so the status must still be unset;
  // the 3 seconds that follow go past it.
  loop_.Pump();
  EXPECT_FALSE(status.has_value()) << "the system's request waits for the player";
  loop_.Advance(3, 0.1);
  EXPECT_TRUE(asked);
  EXPECT_EQ(attribution, std::nullopt);
  EXPECT_EQ(status, TrackingStatus::Authorized);
}

TEST_F(AdjustSdkTest, RecordsEventsAndAdRevenueInOrderWithoutTheAppToken) {
  AdjustSdk sdk;
  sdk.Start({kAppToken, AdjustEnvironment::Production, false, nullptr});
  // No revenue and no transaction id, so its log line stops after the token, while the next event
  // shows both parts.
  sdk.TrackEvent({"lst4rt", std::nullopt, "", ""});
  sdk.TrackEvent({"purch1", 4.99, "EUR", "GPA.1234"});
  sdk.TrackAdRevenue({"applovin_max_sdk", 0.0125, "USD", "Stand-in Network", "unit-rv-1", "end_of_match"});
  // Compares the complete log, which also shows that the app token is replaced by a fixed mark.
  // The token itself stays readable through AppToken().
  EXPECT_EQ(sdk.Calls(), (Strings{"Start appToken=<set> environment=production sendInBackground=false",
                                  "TrackEvent lst4rt", "TrackEvent purch1 revenue=4.99 EUR transaction=GPA.1234",
                                  "TrackAdRevenue applovin_max_sdk 0.0125 USD network=Stand-in Network unit=unit-rv-1 "
                                  "placement=end_of_match"}));
  EXPECT_EQ(sdk.AppToken(), kAppToken);
  EXPECT_EQ(sdk.Environment(), AdjustEnvironment::Production);
  ASSERT_EQ(sdk.Events().size(), 2U);
  EXPECT_EQ(sdk.Events()[1].transactionId, "GPA.1234");
  ASSERT_EQ(sdk.AdRevenues().size(), 1U);
  EXPECT_EQ(sdk.AdRevenues()[0].placement, "end_of_match");
}

TEST_F(AdjustSdkTest, RefusesMalformedTokensAndCallsBeforeTheStart) {
  struct Case {
    const char* name;
    AdjustEvent event;
    const char* refusal;
  };
  // Each row breaks one rule only. The first four fail on the token, by length or by character;
  // the last has a good token and fails on its missing currency.
  const Case cases[] = {
      {"seven characters", {"abc1234", std::nullopt, "", ""}, "Refused TrackEvent abc1234: invalid event token"},
      {"five characters", {"abc12", std::nullopt, "", ""}, "Refused TrackEvent abc12: invalid event token"},
      {"upper case", {"ABC123", std::nullopt, "", ""}, "Refused TrackEvent ABC123: invalid event token"},
      {"punctuation", {"ab_123", std::nullopt, "", ""}, "Refused TrackEvent ab_123: invalid event token"},
      {"revenue without currency", {"purch1", 1.0, "", ""}, "Refused TrackEvent purch1: revenue without a currency"},
  };
  for (const auto& c : cases) {
    AdjustSdk sdk;
    sdk.Start({kAppToken, AdjustEnvironment::Sandbox, false, nullptr});
    // A valid event goes first, so a count of one afterwards shows that the bad one was dropped
    // and the good one kept.
    sdk.TrackEvent({"abc123", std::nullopt, "", ""});
    sdk.TrackEvent(c.event);
    EXPECT_EQ(sdk.Refusals(), Strings{c.refusal}) << c.name;
    EXPECT_EQ(sdk.Calls().back(), c.refusal) << c.name;
    EXPECT_EQ(sdk.Events().size(), 1U) << c.name << ": the well-formed event passes";
  }

  AdjustSdk early;
  bool answered = false;
  early.TrackEvent({"abc123", std::nullopt, "", ""});
  early.GetAdid([&](const std::string&) { answered = true; });
  // The capitals, spaces and exclamation mark make this token invalid, so the SDK stays unstarted,
  // the next Start is accepted, and only the third is refused as a repeat.
  early.Start({"Not A Token!", AdjustEnvironment::Sandbox, false, nullptr});
  early.Start({kAppToken, AdjustEnvironment::Sandbox, false, nullptr});
  early.Start({kAppToken, AdjustEnvironment::Sandbox, false, nullptr});
  loop_.Advance(2, 0.1);
  // The question came before the start, so it was dropped for good: starting later does not bring
  // it back.
  EXPECT_FALSE(answered);
  EXPECT_EQ(early.Refusals(), (Strings{"Refused TrackEvent abc123: not started", "Refused GetAdid: not started",
                                       "Refused Start: invalid app token", "Refused Start: already started"}));
}

TEST_F(AdjustSdkTest, AnswersDueAfterTheSdkIsGoneAreDropped) {
  bool answered = false;
  {
    AdjustSdk sdk;
    sdk.Start({kAppToken, AdjustEnvironment::Sandbox, false, nullptr});
    sdk.GetAdid([&](const std::string&) { answered = true; });
  }
  loop_.Advance(2, 0.1);
  EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace Platform::Attribution
