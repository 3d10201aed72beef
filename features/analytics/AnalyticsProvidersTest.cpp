/*
 * Checks the form in which values, names and user properties reach each back end behind
 * AnalyticsManager. The fixture attaches product analytics, the app platform and the console to
 * one manager, so a single call can be compared across all three. Most tests go through the
 * manager and then read what the SDK objects recorded, while the value-type test calls the back
 * ends directly. The SDK objects also list the calls they refused, and several tests end by
 * requiring that list to be empty.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "engine/core/TestLogSink.h"
#include "features/analytics/AmplitudeAnalyticsProvider.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/ConsoleAnalyticsProvider.h"
#include "features/analytics/FirebaseAnalyticsProvider.h"
#include "features/analytics/PermissiveAnalyticsSampler.h"
#include "features/analytics/Stats.h"
#include "features/analytics/UserPercentageAnalyticsSampler.h"
#include "platform/analytics/AmplitudeClient.h"
#include "platform/appplatform/FirebaseAnalyticsProvider.h"

namespace Vevidu::Game {
namespace {

using Platform::Analytics::AmplitudeClient;
using AppPlatformSdk = Platform::AppPlatform::FirebaseAnalyticsProvider;

// The three back ends over their stand-ins, in the shell's order.
class AnalyticsProvidersTest : public ::testing::Test {
 protected:
  AnalyticsProvidersTest() {
    // A fixed compare value replaces the random one that Init uses, so every run samples alike;
    // the tests rely on events getting through with a `sample` of 100.
    manager_.AddProvider(std::make_unique<AmplitudeAnalyticsProvider>(amplitude_, "test-key"),
                         std::make_unique<UserPercentageAnalyticsSampler>(4321));
    manager_.AddProvider(std::make_unique<FirebaseAnalyticsProvider>(appPlatform_),
                         std::make_unique<PermissiveAnalyticsSampler>());
    auto console = std::make_unique<ConsoleAnalyticsProvider>();
    console_ = console.get();
    manager_.AddProvider(std::move(console), std::make_unique<PermissiveAnalyticsSampler>());
  }

  void ExpectNothingRefused() const {
    // The streamed message is evaluated only when the check fails, that is when the list has an
    // entry, so front() is not called on an empty list.
    EXPECT_TRUE(amplitude_.Refusals().empty()) << amplitude_.Refusals().front();
    EXPECT_TRUE(appPlatform_.Refusals().empty()) << appPlatform_.Refusals().front();
  }

  HubScope hubs_;
  Engine::TestLogSink log_;
  // Both SDK objects are declared before the manager because its back ends refer to them and are
  // destroyed with it, before the SDK objects.
  AmplitudeClient amplitude_;
  AppPlatformSdk appPlatform_;
  AnalyticsManager manager_{{}};
  ConsoleAnalyticsProvider* console_ = nullptr;
};

// The app platform's name turns a dash into an underscore, keeps letters, digits and underscores,
// and drops the rest, so `rv-ladder.claim done` becomes `rv_ladderclaimdone`. Product analytics
// gets the action unchanged.
TEST_F(AnalyticsProvidersTest, AnActionWithADashIsSanitisedForTheAppPlatformOnly) {
  AnalyticsProperties properties;
  manager_.Count("rv-ladder.claim done", properties);

  ASSERT_EQ(amplitude_.Events().size(), 1u);
  EXPECT_EQ(amplitude_.Events()[0].type, "rv-ladder.claim done");
  ASSERT_EQ(appPlatform_.Events().size(), 1u);
  EXPECT_EQ(appPlatform_.Events()[0].Name, "rv_ladderclaimdone");
  ExpectNothingRefused();

  const struct {
    const char* given;
    const char* formatted;
  } names[] = {{"a-b", "a_b"}, {"a.b c", "abc"}, {"Mixed_Case9", "Mixed_Case9"}, {"é-x", "_x"}};
  for (const auto& n : names) EXPECT_EQ(FirebaseAnalyticsProvider::FormatEventName(n.given), n.formatted) << n.given;
}

// One value of each accepted type, as each back end's SDK or log line gets it:
// the product-analytics SDK keeps every type, in events and typed user
// properties; the app platform takes 64-bit integers, doubles and text.
struct ValueCase {
  const char* name;
  std::any given;
  AmplitudeClient::EventValue productEvent;
  AmplitudeClient::UserValue productUserProperty;
  // Integers are widened to 64 bits, a float to the double of the same value, and a boolean
  // becomes the text `True`.
  AppPlatformSdk::Value appPlatformParameter;
  // Text made from the original type, so 0.1F reads `0.1` here although its event parameter is the
  // double nearest to that float.
  const char* appPlatformUserProperty;
  const char* consoleText;
};

TEST_F(AnalyticsProvidersTest, EachBackEndGetsEachValueTypeAsItsSdkTakesIt) {
  const ValueCase cases[] = {
      {"int32", std::int32_t{-3}, std::int32_t{-3}, std::int32_t{-3}, std::int64_t{-3}, "-3", "-3"},
      {"int64", std::int64_t{1} << 40, std::int64_t{1} << 40, std::int64_t{1} << 40, std::int64_t{1} << 40,
       "1099511627776", "1099511627776"},
      {"float", 0.1F, 0.1F, 0.1F, double{0.1F}, "0.1", "0.1"},
      {"double", 0.1, 0.1, 0.1, 0.1, "0.1", "0.1"},
      {"string", std::string("n"), std::string("n"), std::string("n"), std::string("n"), "n", "n"},
      {"bool", true, true, true, std::string("True"), "True", "True"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AmplitudeClient productSdk;
    AmplitudeAnalyticsProvider productAnalytics(productSdk, "test-key");
    // AddProvider does this for a back end in the manager's list; this one is used on its own, so
    // the test has to do it. Bypassing the list also means that no `sample` is added to the
    // events.
    productAnalytics.Init(manager_);
    AppPlatformSdk appPlatformSdk;
    FirebaseAnalyticsProvider appPlatform(appPlatformSdk);
    ConsoleAnalyticsProvider console;
    AnalyticsProperties properties = {{StatsProp::value, c.given}};

    productAnalytics.Count("typed", properties);
    productAnalytics.SetPlayerProperty("typed_property", c.given);
    appPlatform.Count("typed", properties);
    appPlatform.SetPlayerProperty("typed_property", c.given);
    console.Count("typed", properties);

    EXPECT_TRUE(productSdk.Refusals().empty()) << productSdk.Refusals().front();
    ASSERT_EQ(productSdk.Events().size(), 1u);
    EXPECT_EQ(productSdk.Events()[0].properties,
              (std::vector<std::pair<std::string, AmplitudeClient::EventValue>>{{"value", c.productEvent}}));
    ASSERT_EQ(productSdk.UserPropertyUpdates().size(), 1u);
    EXPECT_EQ(
        productSdk.UserPropertyUpdates()[0],
        (std::vector<std::pair<std::string, AmplitudeClient::UserValue>>{{"typed_property", c.productUserProperty}}));
    ASSERT_EQ(appPlatformSdk.Events().size(), 1u);
    EXPECT_EQ(appPlatformSdk.Events()[0].Parameters,
              (std::vector<AppPlatformSdk::Parameter>{{"value", c.appPlatformParameter}}));
    EXPECT_EQ(appPlatformSdk.UserProperties().at("typed_property"), c.appPlatformUserProperty);
    ASSERT_EQ(console.RecentEntries().size(), 1u);
    // Only this part of the entry is searched for, since a prefix comes before it. The trailing
    // comma and space mark the end of the value, so a longer number would not match.
    EXPECT_NE(console.RecentEntries().back().find(std::string("typed - value: ") + c.consoleText + ", "),
              std::string::npos)
        << console.RecentEntries().back();
  }
}

// From a feature's count to the SDKs: an int and a float that a caller passes
// reach the product-analytics SDK as themselves.
TEST_F(AnalyticsProvidersTest, ACountedIntAndFloatKeepTheirTypesToTheSdks) {
  // The static Stats::Count reaches the manager through the locator, so it has to be installed
  // before the call.
  ServiceLocator::SetStats(&manager_);
  const int stars = 4;
  const float filled = 0.3F;
  Stats::Count(StatsAction::piggy_filling,
               {{StatsProp::stars, stars}, {StatsProp::filled_by, filled}, {StatsProp::id, std::int64_t{7}}});

  ASSERT_EQ(amplitude_.Events().size(), 1u);
  // The order is that of the StatsProp enumeration: `filled_by` was passed before `id` and arrives
  // after it.
  const std::vector<std::pair<std::string, AmplitudeClient::EventValue>> productAnalytics = {
      {"sample", 100.0F}, {"stars", std::int32_t{4}}, {"id", std::int64_t{7}}, {"filled_by", 0.3F}};
  EXPECT_EQ(amplitude_.Events()[0].properties, productAnalytics);
  ASSERT_EQ(appPlatform_.Events().size(), 1u);
  const std::vector<AppPlatformSdk::Parameter> appPlatform = {
      {"sample", 100.0}, {"stars", std::int64_t{4}}, {"id", std::int64_t{7}}, {"filled_by", double{0.3F}}};
  EXPECT_EQ(appPlatform_.Events()[0].Parameters, appPlatform);
  EXPECT_NE(console_->RecentEntries().back().find("piggy_filling - sample: 100, stars: 4, id: 7, filled_by: 0.3, "),
            std::string::npos)
      << console_->RecentEntries().back();
  ExpectNothingRefused();
}

// A counter's flag reaches each back end as a flag, as its typed property
// does, and never as the number 1.
TEST_F(AnalyticsProvidersTest, ACountersBooleanReachesTheBackEndsAsABoolean) {
  // The integer 1 travels beside the flag, so a flag that had turned into a number would show up
  // as a second integer and fail the comparison.
  manager_.Count(StatsAction::game_started, StatsProperties{{StatsProp::accepted, true}, {StatsProp::id, 1}});

  ASSERT_EQ(amplitude_.Events().size(), 1u);
  const std::vector<std::pair<std::string, AmplitudeClient::EventValue>> productAnalytics = {
      {"sample", 100.0F}, {"accepted", true}, {"id", std::int32_t{1}}};
  EXPECT_EQ(amplitude_.Events()[0].properties, productAnalytics);
  ASSERT_EQ(appPlatform_.Events().size(), 1u);
  const std::vector<AppPlatformSdk::Parameter> appPlatform = {
      {"sample", 100.0}, {"accepted", std::string("True")}, {"id", std::int64_t{1}}};
  EXPECT_EQ(appPlatform_.Events()[0].Parameters, appPlatform);
  ExpectNothingRefused();
}

TEST_F(AnalyticsProvidersTest, TheUserIdReachesBothSdksAsText) {
  manager_.SetUserId(123);

  EXPECT_EQ(amplitude_.UserId(), "123");
  ASSERT_FALSE(amplitude_.UserPropertyUpdates().empty());
  // Product analytics gets the id twice, as its own user id and as the `customUserId` property;
  // the app platform gets the property alone.
  EXPECT_EQ(amplitude_.UserPropertyUpdates().back().at(0),
            (std::pair<std::string, AmplitudeClient::UserValue>{"customUserId", std::string("123")}));
  EXPECT_EQ(appPlatform_.UserProperties().at("customUserId"), "123");
  EXPECT_FALSE(appPlatform_.UserId()) << "the app platform's own user id is not set";
  ExpectNothingRefused();
}

// The two events differ in name only and carry the same six parameters in the same order. Of the
// arguments, the country, both placements, the creative and the segment do not appear in them.
TEST_F(AnalyticsProvidersTest, APaidAdImpressionIsTwoAppPlatformEventsAndNothingElse) {
  manager_.LogAdImpression("REWARDED", "unit-1", "network", "DE", "np", "placement", "creative", 0.02, "segment",
                           "USD");

  EXPECT_TRUE(amplitude_.Events().empty());
  ASSERT_EQ(appPlatform_.Events().size(), 2u);
  EXPECT_EQ(appPlatform_.Events()[0].Name, "ad_impression");
  EXPECT_EQ(appPlatform_.Events()[1].Name, "custom_ad_impression");
  const std::vector<AppPlatformSdk::Parameter> expected = {{"ad_platform", std::string("appLovinMax")},
                                                           {"ad_source", std::string("network")},
                                                           {"ad_unit_name", std::string("unit-1")},
                                                           {"ad_format", std::string("REWARDED")},
                                                           {"currency", std::string("USD")},
                                                           {"value", 0.02}};
  EXPECT_EQ(appPlatform_.Events()[0].Parameters, expected);
  EXPECT_EQ(appPlatform_.Events()[1].Parameters, expected);
  ExpectNothingRefused();
}

// Each assignment becomes its name, an underscore and the variant, joined by commas. The given
// order is kept, not sorted, and variant 0 is listed like any other.
TEST_F(AnalyticsProvidersTest, TheExperimentListIsOneTextOnTheProductAnalyticsSide) {
  manager_.LogKestrowExperiments({{"consent_management_platform", 1}, {"ad_retry_linear_01", 0}});

  ASSERT_FALSE(amplitude_.UserPropertyUpdates().empty());
  EXPECT_EQ(amplitude_.UserPropertyUpdates().back().at(0),
            (std::pair<std::string, AmplitudeClient::UserValue>{
                "kx_experiments", std::string("consent_management_platform_1,ad_retry_linear_01_0")}));
  EXPECT_EQ(log_.Matching("Player is in consent_management_platform variant 1").size(), 1u);
}

TEST_F(AnalyticsProvidersTest, PauseResumeAndTheKeysStayOutOfTheLog) {
  manager_.SetTokens("user-secret-token", "game-secret-token");
  manager_.OnPause();
  manager_.OnResume();

  EXPECT_EQ(log_.Matching("Set tokens").size(), 1u);
  EXPECT_EQ(log_.Matching("On pause").size(), 1u);
  EXPECT_EQ(log_.Matching("On resume").size(), 1u);
  // This fragment is common to both tokens, so one search covers the two. The key went to the back
  // end in the fixture's constructor, when the log sink already existed, so that step is covered
  // by the next check.
  EXPECT_TRUE(log_.Matching("secret-token").empty());
  EXPECT_TRUE(log_.Matching("test-key").empty());
  EXPECT_TRUE(amplitude_.IsInitialized());
  EXPECT_TRUE(amplitude_.TracksSessionEvents());
}

TEST_F(AnalyticsProvidersTest, TheConsoleKeepsTheNewest200Lines) {
  // Indexes 0 to 200 make 201 lines for a limit of 200, so the oldest one, index 0, is dropped and
  // index 1 moves to the front.
  for (int i = 0; i < 201; ++i) {
    // A new dictionary for each event, because Count changes the one it is given.
    AnalyticsProperties properties = {{StatsProp::index, std::int32_t{i}}};
    manager_.Count("console_line", properties);
  }

  const auto& lines = console_->RecentEntries();
  ASSERT_EQ(lines.size(), 200u);
  EXPECT_NE(lines.front().find("console_line - sample: 100, index: 1, "), std::string::npos) << lines.front();
  EXPECT_NE(lines.back().find("index: 200, "), std::string::npos) << lines.back();
  EXPECT_EQ(lines.front().rfind("[STATS] [", 0), 0u);
}

}  // namespace
}  // namespace Vevidu::Game
