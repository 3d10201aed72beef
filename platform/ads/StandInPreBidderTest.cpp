/*
 * Runs the bidder on a stepped test loop and compares its answers and log, time stamps included,
 * as plain text. Request sends a bid request, and Describe turns the answer into a line stamped
 * with its arrival time, gathered in answers_. Answers arrive while a test advances the loop, so
 * expectations about them come after an Advance. The last test goes without Request and lets the
 * bidder and the mediation share one log, which shows their calls in order.
 */
#include "platform/ads/StandInPreBidder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/TestLoop.h"
#include "platform/ads/StandInAds.h"

namespace Platform::Ads {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kAppId = "test-only-prebid-app";
// An exact binary fraction, so scripted times land on frames.
constexpr double kStep = 0.125;

std::string Describe(const BidAnswer& answer) {
  char time[32];
  std::snprintf(time, sizeof time, "%.2f ", Engine::Clock::Main().RealtimeSinceStartupPrecise());
  if (const auto* bid = std::get_if<PreBid>(&answer)) {
    return time + std::string("bid ") + bid->slotId + " " + std::to_string(static_cast<int>(bid->cpm)) + " " +
           bid->response;
  }
  if (const auto* error = std::get_if<PreBidError>(&answer)) {
    return time + std::string("error ") + std::to_string(error->code) + " " + error->message;
  }
  return time + std::string("failed ") + std::get<std::string>(answer);
}

class StandInPreBidderTest : public ::testing::Test {
 protected:
  // Asks for a bid as the game does and writes its answer down; an answer
  // inside the call or off the main thread is a fault.
  void Request(StandInPreBidder& bidder, const std::string& slot) {
    // The flag is up just while LoadBid runs, so an answer given inside the call finds it set.
    asking_ = true;
    bidder.LoadBid({BidRequest::Kind::Video, slot, 320, 480}, [this](const BidAnswer& answer) {
      answers_.push_back(Describe(answer));
      // A fault is noted here without failing; a test has to compare faults_ with an empty list to
      // notice it.
      if (asking_ || !Engine::IsMainThread()) faults_.push_back(answers_.back());
    });
    asking_ = false;
  }

  Engine::TestLoop loop_;
  Strings answers_;
  Strings faults_;
  bool asking_ = false;
};

TEST_F(StandInPreBidderTest, StartsWithItsSettingsAndLogsEveryCallWithoutTheAppId) {
  StandInPreBidder bidder;
  bidder.Initialize(kAppId);
  bidder.SetMediationNetwork("Stand-in Mediation");
  bidder.SetTestMode(true);
  bidder.EnableLogging(true);
  // Moves the clock so that the last log line is stamped 1.00 and the four before it 0.00.
  loop_.Advance(1, kStep);
  bidder.AddCustomAttribute("sessDuration", "42");
  EXPECT_TRUE(bidder.IsInitialized());
  EXPECT_EQ(bidder.MediatorName(), "Stand-in Mediation");
  EXPECT_TRUE(bidder.TestMode());
  EXPECT_TRUE(bidder.LoggingEnabled());
  EXPECT_EQ(bidder.CustomAttributes().at("sessDuration"), "42");
  EXPECT_EQ(bidder.Log().Lines(),
            (Strings{"0.00 PreBid Initialize appId=<set>", "0.00 PreBid SetMediationNetwork Stand-in Mediation",
                     "0.00 PreBid SetTestMode true", "0.00 PreBid EnableLogging true",
                     "1.00 PreBid AddCustomAttribute sessDuration=42"}));
}

TEST_F(StandInPreBidderTest, RequestsAnswerTheirSlotsScriptAfterItsLatencyAndUnknownSlotsWithAnError) {
  StandInPreBidder bidder;
  bidder.Initialize(kAppId);
  PreBidSlotScript script;
  // Three outcomes for four requests: the fourth finds the queue empty and gets the default.
  script.queue = {BidOutcome::Bid(12, "opaque-a", 0.25), BidOutcome::Error(3, "No bid", 0.5),
                  BidOutcome::TextOnly("timed out", 1.0)};
  script.byDefault = BidOutcome::Bid(4, "opaque-d", 0.25);
  bidder.MapSlot("slot-rv", script);
  for (int i = 0; i < 4; ++i) {
    Request(bidder, "slot-rv");
    // Two seconds outlast the longest latency of 1.0, so each answer is in before the next
    // request, and the requests fall at 0, 2, 4 and 6.
    loop_.Advance(2, kStep);
  }
  Request(bidder, "slot-missing");
  loop_.Advance(1, kStep);
  // Each time is request plus latency: 2 + 0.5 gives 2.50, 4 + 1.0 gives 5.00, and the unknown
  // slot, asked for at 8, takes the fixed 0.25.
  EXPECT_EQ(answers_, (Strings{"0.25 bid slot-rv 12 opaque-a", "2.50 error 3 No bid", "5.00 failed timed out",
                               "6.25 bid slot-rv 4 opaque-d", "8.25 error 2 No such slot: slot-missing"}));
  EXPECT_EQ(faults_, Strings{});
  // Entry 0 is the Initialize call.
  EXPECT_EQ(bidder.Log().Calls().at(1), "PreBid LoadBid video slot=slot-rv size=320x480");
}

TEST_F(StandInPreBidderTest, ARequestBeforeTheStartAnswersItsError) {
  StandInPreBidder bidder;
  // The slot is mapped, so the error can only come from the missing start.
  bidder.MapSlot("slot-rv");
  Request(bidder, "slot-rv");
  bidder.Initialize("");
  Request(bidder, "slot-rv");
  // Both requests were made at 0.00, so both fall due at 0.25.
  loop_.Advance(1, kStep);
  EXPECT_FALSE(bidder.IsInitialized()) << "no app id, no start";
  EXPECT_EQ(answers_,
            (Strings{"0.25 error 1 The pre-bidder was not started", "0.25 error 1 The pre-bidder was not started"}));
}

// The road of a bid: asked for with the load, attached to the unit when it
// comes, and seen in the auction when the load answers.
TEST_F(StandInPreBidderTest, ABidAttachedToTheUnitReachesTheMediationAuction) {
  // Declared before its two users, so it outlives them.
  AdCallLog log;
  StandInAdsSettings settings;
  settings.initSeconds = 0;
  StandInAds ads(settings, &log);
  StandInPreBidder bidder(&log);
  ads.Initialize("test-only mediation key", "1", false);
  bidder.Initialize(kAppId);
  PreBidSlotScript script;
  // The bid is due at 0.25, ahead of the load's answer at 0.5; a slower bid would miss the
  // auction.
  script.byDefault = BidOutcome::Bid(25, "opaque-25", 0.25);
  bidder.MapSlot("slot-rv", script);
  ads.Script("rv-1").LoadsByDefault(LoadOutcome::Fill(0.01, 0.5, "Net A"));
  loop_.Pump();

  AdInfo loaded;
  auto keep =
      ads.Events(AdFormat::Rewarded).loaded.Subscribe([&](const std::string&, const AdInfo& info) { loaded = info; });
  bidder.LoadBid({BidRequest::Kind::Video, "slot-rv", 320, 480}, [&ads](const BidAnswer& answer) {
    if (const auto* bid = std::get_if<PreBid>(&answer)) {
      // Runs at 0.25, while the load started below is still pending.
      ads.SetLocalExtraParameter("rv-1", StandInAds::BidResponseParameter, *bid);
    }
  });
  ads.Load(AdFormat::Rewarded, "rv-1");
  loop_.Advance(1, kStep);

  EXPECT_EQ(loaded.networkName, "Stand-in Bidder");
  // A cpm is a price per thousand views: 25 / 1000 gives 0.025, which beats the 0.01 of Net A.
  EXPECT_DOUBLE_EQ(loaded.revenue, 0.025);
  EXPECT_EQ(log.Lines(),
            (Strings{"0.00 Initialize key=<set> userId=1 verbose=false", "0.00 PreBid Initialize appId=<set>",
                     "0.00 PreBid LoadBid video slot=slot-rv size=320x480", "0.00 Load Rewarded rv-1",
                     "0.25 SetLocalExtraParameter rv-1 amazon_ad_response=bid cpm=25"}));
}

}  // namespace
}  // namespace Platform::Ads
