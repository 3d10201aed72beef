// The maker's back end against the local services' analytics path: the
// exact bodies of its batches and ad impressions, what holds them back, and
// the price conversion.

#include "features/analytics/KestrowAnalyticsProvider.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/testing/HubScope.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/TestLogSink.h"
#include "engine/core/TestLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/PermissiveAnalyticsSampler.h"
#include "player/Environment.h"
#include "player/ports/IUserAccountManager.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Game {
namespace {

using Tools::LocalServices::AnalyticsRoute;
using Tools::LocalServices::LocalServicesTestBed;
using Json = nlohmann::ordered_json;

// Gives the provider its session tokens at the moment a body is built. Both fields are public and
// optional, so a test can take one away and see how the body shows a missing token.
class FixedAccounts : public IUserAccountManager {
 public:
  std::optional<std::string> UserSessionToken() const override { return user; }
  std::optional<std::string> GameSessionToken() const override { return game; }
  // Both values share one word, so a single log search in the paid-impression test finds either
  // token if it was ever written there.
  std::optional<std::string> user = "ut-secret";
  std::optional<std::string> game = "gt-secret";
};

// Names only the main switch. The per-section switches are left out and then count as on, which
// the switched-off test uses to turn its sections back on.
constexpr const char* EnabledSettings = R"({"Kestrow": {"Enabled": true}})";

// Runs the real provider, request manager and HTTP client against local services, so the tests
// compare bodies as they arrived. Arrivals accumulate over one test; none are cleared between
// steps.
class KestrowAnalyticsProviderTest : public ::testing::Test {
 protected:
  KestrowAnalyticsProviderTest() {
    // The HTTP client is shared by the whole process. It gets the local host's certificate
    // authority here, and the destructor puts the default settings back for the tests that follow.
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = services.Host().CaFile().string();
    Engine::HttpClient::Main().SetSettings(settings);
    ServiceLocator::SetUserAccountManager(&accounts);
    environment.Platform = "android";
    environment.DeviceId = "device-1";
    environment.AppVersion.set_major_version(1);
    environment.AppVersion.set_minor_version(4);
    environment.AppVersion.set_build_version(7);
    // Read before the swap, because the destructor must put it back: the fixture's own environment
    // dies with the fixture and must not stay current.
    previousEnvironment_ = Environment::Current();
    Environment::SetCurrent(&environment);
    provider.Init(manager);
  }
  ~KestrowAnalyticsProviderTest() override {
    Environment::SetCurrent(previousEnvironment_);
    Engine::HttpClient::Main().SetSettings({});
  }
  KestrowAnalyticsProviderTest(const KestrowAnalyticsProviderTest&) = delete;
  KestrowAnalyticsProviderTest& operator=(const KestrowAnalyticsProviderTest&) = delete;

  // The sampler only fills the parameter; what matters here is the "Kestrow" section of the
  // settings.
  void Load(const char* settings) {
    PermissiveAnalyticsSampler sampler;
    provider.LoadInstrumentationConfiguration(Json::parse(settings), sampler);
  }
  // Meets both conditions for batching. Their order does not matter: other tests set the tokens
  // first, or load the settings long before.
  void Enable() {
    Load(EnabledSettings);
    provider.SetTokens("ut-secret", "gt-secret");
  }

  // Posts a paid ad impression, which always goes at once, and waits until
  // it arrived: whatever arrived before it is all that was sent so far.
  std::vector<AnalyticsRoute::Arrival> ArrivalsAfterBarrier() {
    // Counted before the post, so the wait includes the barrier itself: after one earlier batch it
    // waits for two arrivals.
    const std::size_t before = services.Host().AnalyticsArrivals().size();
    provider.LogAdImpression("BANNER", "barrier", "net", "DE", "np", "pl", "cr", 0.25, "deprecated", "USD");
    return WaitFor(before + 1);
  }
  // The count is the total since the test began, not the number of new arrivals. The loop stops at
  // that many or more, and the exact comparison then fails on a surplus post.
  std::vector<AnalyticsRoute::Arrival> WaitFor(std::size_t count) {
    Engine::PumpUntil(loop, [&] { return services.Host().AnalyticsArrivals().size() >= count; });
    auto arrivals = services.Host().AnalyticsArrivals();
    EXPECT_EQ(arrivals.size(), count);
    return arrivals;
  }
  // The route masks tokens on arrival, so a match shows that a token was present, not which one.
  // Build number 7 is padded to three digits, giving "1.4.007". Objects of ordered_json compare
  // with their key order, so the order written here counts.
  static Json Header() {
    return Json{{"GameSessionToken", AnalyticsRoute::MaskedToken},
                {"UserSessionToken", AnalyticsRoute::MaskedToken},
                {"AppId", 122},
                {"DeviceId", "device-1"},
                {"Platform", "android"},
                {"AppVersion", "1.4.007"}};
  }
  // Overwrites a key that is already there in its place and appends new ones behind the header,
  // which keeps the expected key order.
  static Json With(Json body, const Json& more) {
    for (const auto& [key, value] : more.items()) body[key] = value;
    return body;
  }

  Engine::TestLoop loop;
  LocalServicesTestBed services;
  HubScope hubs;
  Engine::TestLogSink log;
  FixedAccounts accounts;
  Environment environment;
  Common::HttpRequestManager requests;
  // No test moves this clock, so no batch here is caused by time passing; each comes from a frame
  // or a pause.
  double now = 10.0;
  AnalyticsManager manager{{}};
  // Members are built in the order they are declared, so the provider must stay below the
  // services, requests and clock it takes; it is then also destroyed before them.
  KestrowAnalyticsProvider provider{
      {.ServiceUrl = services.Host().BaseUrl() + "/Analytics", .AppId = 122, .Now = [this] { return now; }}, requests};

 private:
  const Environment* previousEnvironment_ = nullptr;
};

// With the switch on and both tokens set, a pause posts even when nothing waits, unlike a frame.
// That is why the first and third bodies are the bare header.
TEST_F(KestrowAnalyticsProviderTest, ABatchAfterAPauseCarriesExactlyWhatWasQueued) {
  Enable();
  provider.OnPause();
  auto arrivals = WaitFor(1);
  EXPECT_EQ(arrivals[0].Action, "StatsBatch");
  EXPECT_EQ(arrivals[0].Body, Header()) << "a pause with nothing queued sends the header alone";

  provider.LogDAU();
  // The marker is a flag and not a count: two calls still give one empty "DAU" object.
  provider.LogDAU();
  provider.LogInstall();
  provider.LogRewardedVideo("daily_bonus");
  provider.LogInterstitial("end_of_match");
  provider.LogAdBar("MainAdBar");
  provider.LogRevenue("coins_small", 0.29, 1);
  provider.LogRevenue("coins_big", 4.99, 1);
  // The arguments run price, duration, free days, while the body lists free days before duration.
  // The different values 7 and 3 would expose a swap.
  provider.LogSubscriptionBegin("vip_weekly", 299, 7, 3);
  provider.OnPause();
  arrivals = WaitFor(2);
  EXPECT_EQ(arrivals[1].Action, "StatsBatch");
  EXPECT_EQ(
      arrivals[1].Body,
      With(Header(),
           Json{{"DAU", Json::object()},
                {"Install", Json::object()},
                {"AdImpressions",
                 {{{"AdType", "rv"}, {"Source", "daily_bonus"}},
                  {{"AdType", "interstitial"}, {"Source", "end_of_match"}},
                  {{"AdType", "adbar"}, {"Source", "MainAdBar"}}}},
                {"IAPLogs",
                 {{{"Package", "coins_small"}, {"MSRPPennies", 29}}, {{"Package", "coins_big"}, {"MSRPPennies", 499}}}},
                {"SubscriptionLogs",
                 {{{"Package", "vip_weekly"}, {"MSRPPennies", 299}, {"FreeDays", 3}, {"DurationDays", 7}}}}}));
  EXPECT_EQ(arrivals[1].Body.dump().find("Counts"), std::string::npos) << "counters never reach this back end";

  // Each flush empties what it sent.
  provider.OnPause();
  EXPECT_EQ(WaitFor(3)[2].Body, Header());
}

TEST_F(KestrowAnalyticsProviderTest, SomethingQueuedGoesOnTheNextFrameAndAnEmptyFrameSendsNothing) {
  Enable();
  // Had this empty frame posted, the first arrival below would be a bare header instead of the ad
  // bar impression.
  provider.Update();
  provider.LogAdBar("MainAdBar");
  provider.Update();
  const auto arrivals = WaitFor(1);
  EXPECT_EQ(arrivals[0].Action, "StatsBatch");
  EXPECT_EQ(arrivals[0].Body, With(Header(), Json{{"AdImpressions", {{{"AdType", "adbar"}, {"Source", "MainAdBar"}}}}}))
      << "the empty frame before sent no batch of its own";
  provider.Update();
  // The two are the batch from above and the barrier.
  EXPECT_EQ(ArrivalsAfterBarrier().size(), 2U) << "nothing left to send";
}

TEST_F(KestrowAnalyticsProviderTest, NothingIsBatchedBeforeTheTokensAndMarkersWaitForThem) {
  Load(EnabledSettings);
  provider.LogDAU();
  provider.LogRewardedVideo("shop");
  provider.Update();
  // Without tokens even a pause posts nothing, and what was queued stays queued.
  provider.OnPause();
  // An empty user token counts as not set, so one token alone does not open the way.
  provider.SetTokens("", "gt-secret");
  provider.OnPause();
  auto arrivals = ArrivalsAfterBarrier();
  ASSERT_EQ(arrivals.size(), 1U) << "only the paid impression went";
  EXPECT_EQ(arrivals[0].Action, "AdImpressionMax");

  provider.SetTokens("ut-secret", "gt-secret");
  provider.Update();
  arrivals = WaitFor(2);
  EXPECT_EQ(arrivals[1].Body,
            With(Header(), Json{{"DAU", Json::object()}, {"AdImpressions", {{{"AdType", "rv"}, {"Source", "shop"}}}}}));
}

TEST_F(KestrowAnalyticsProviderTest, PurchasesWhileDisabledAreDroppedAndAdTypesWait) {
  // The tokens come first, so that only the switch can hold anything back here.
  provider.SetTokens("ut-secret", "gt-secret");
  // A missing section, a text in place of the boolean and a section that is no object all leave
  // the provider disabled.
  for (const char* settings : {R"({})", R"({"Kestrow": {"Enabled": "yes"}})", R"({"Kestrow": true})"}) {
    Load(settings);
    EXPECT_FALSE(provider.Enabled()) << settings;
  }
  provider.LogRevenue("coins_small", 0.99, 1);
  provider.LogSubscriptionBegin("vip_weekly", 299, 7, 0);
  provider.LogInterstitial("level_end");
  provider.OnPause();
  ASSERT_EQ(ArrivalsAfterBarrier().size(), 1U) << "a disabled provider batches nothing";

  Load(EnabledSettings);
  provider.OnPause();
  const auto arrivals = WaitFor(2);
  // The missing "IAPLogs" and "SubscriptionLogs" show that the purchases were dropped for good,
  // while the interstitial waited in its queue.
  EXPECT_EQ(arrivals[1].Body,
            With(Header(), Json{{"AdImpressions", {{{"AdType", "interstitial"}, {"Source", "level_end"}}}}}));
}

TEST_F(KestrowAnalyticsProviderTest, SwitchedOffSectionsStayQueuedUntilSwitchedOn) {
  Load(R"({"Kestrow": {"Enabled": true, "ShouldLogDAU": false, "ShouldLogAdImpressions": false}})");
  provider.SetTokens("ut-secret", "gt-secret");
  provider.LogDAU();
  provider.LogAdBar("MainAdBar");
  provider.Update();
  ASSERT_EQ(ArrivalsAfterBarrier().size(), 1U) << "neither triggers a batch";
  // A pause posts the header even though both queues hold something, and it must not empty the
  // sections that are switched off.
  provider.OnPause();
  auto arrivals = WaitFor(2);
  EXPECT_EQ(arrivals[1].Body, Header());

  Load(EnabledSettings);
  provider.Update();
  arrivals = WaitFor(3);
  EXPECT_EQ(arrivals[2].Body,
            With(Header(),
                 Json{{"DAU", Json::object()}, {"AdImpressions", {{{"AdType", "adbar"}, {"Source", "MainAdBar"}}}}}));
}

TEST_F(KestrowAnalyticsProviderTest, APaidImpressionGoesAtOnceWithWhateverTokensTheAccountsHold) {
  // SetTokens is never called in this test, so the body's tokens can only come from the accounts.
  // A missing one is sent as empty text and its key stays.
  accounts.user = std::nullopt;
  provider.LogAdImpression("REWARDED", "unit-7", "net-a", "DE", "net-place", "daily_bonus", "creative-3", 0.0125,
                           "deprecated", "USD");
  const auto arrivals = WaitFor(1);
  EXPECT_EQ(arrivals[0].Action, "AdImpressionMax");
  Json expected = Header();
  expected["UserSessionToken"] = "";
  expected = With(expected, Json{{"AdUnit", "unit-7"},
                                 {"AdNetwork", "net-a"},
                                 {"Country", "DE"},
                                 {"Placement", "daily_bonus"},
                                 {"Revenue", 0.0125},
                                 {"Segment", "deprecated"},
                                 {"Source", "REWARDED"},
                                 {"AdNetworkPlacement", "net-place"},
                                 {"CreativeIdentifier", "creative-3"}});
  EXPECT_EQ(arrivals[0].Body, expected) << "neither the switch nor the tokens hold it back; no currency";
  // Widened from float to double, 0.0125 would print as 0.01250000018 and more digits.
  EXPECT_EQ(arrivals[0].Body["Revenue"].dump(), "0.0125") << "a single-precision number, not its widened double";
  EXPECT_EQ(log.Matching("secret").size(), 0U);
}

TEST_F(KestrowAnalyticsProviderTest, TheAdQueueDropsItsOldestWhenFullAndCountsTheDrops) {
  // Queues rv-0 to rv-502 before the provider is enabled. The bound of 500 pushes out rv-0, rv-1
  // and rv-2, so rv-3 to rv-502 remain.
  for (std::size_t i = 0; i < KestrowAnalyticsProvider::MaxQueuedAdImpressions + 3; ++i) {
    provider.LogRewardedVideo("rv-" + std::to_string(i));
  }
  EXPECT_EQ(provider.QueuedAdImpressions(), KestrowAnalyticsProvider::MaxQueuedAdImpressions);
  EXPECT_EQ(provider.DroppedAdImpressions(), 3);
  Enable();
  provider.OnPause();
  const auto arrivals = WaitFor(1);
  const auto& sent = arrivals[0].Body["AdImpressions"];
  ASSERT_EQ(sent.size(), KestrowAnalyticsProvider::MaxQueuedAdImpressions);
  EXPECT_EQ(sent.front()["Source"], "rv-3") << "the three oldest went";
  EXPECT_EQ(sent.back()["Source"], "rv-" + std::to_string(KestrowAnalyticsProvider::MaxQueuedAdImpressions + 2));
  // The drops are reported together in one line, not one line per impression.
  EXPECT_EQ(log.Matching("Dropped 3 ad impressions").size(), 1U);
}

TEST(KestrowPricesTest, PricesAreRoundedToTheNearestHundredth) {
  struct Case {
    double dollars;
    std::int32_t pennies;
  };
  // As doubles, 0.29 * 100 is 28.999999999999996 and 0.57 * 100 falls just under 57, so cutting
  // off would lose a penny. 1.005 * 100 lies just below 100.5 and gives 100. 1e12 dollars exceed
  // the range and end at the largest 32-bit value.
  const Case cases[] = {{0.29, 29},   {4.99, 499},   {0.57, 57},
                        {1.005, 100}, {19.99, 1999}, {0, 0},
                        {0.004, 0},   {0.006, 1},    {1e12, std::numeric_limits<std::int32_t>::max()}};
  for (const auto& c : cases) EXPECT_EQ(KestrowAnalyticsProvider::ToPennies(c.dollars), c.pennies) << c.dollars;
}

}  // namespace
}  // namespace Vevidu::Game
