/*
 * Tests the name rule and the recording of calls, with a new local provider in each test or table
 * case so that nothing carries over. The name rule is exercised on events through a table, and on
 * parameters and user properties separately. Accepted calls are compared with the exact log text
 * as well as with the stored records.
 */
#include "platform/appplatform/FirebaseAnalyticsProvider.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::AppPlatform {
namespace {

using Parameters = std::vector<FirebaseAnalyticsProvider::Parameter>;

TEST(FirebaseAnalyticsProviderTest, AcceptsOnlyNamesOfLettersDigitsAndUnderscores) {
  struct Case {
    const char* name;
    bool accepted;
  };
  const Case cases[] = {{"iap_transaction_done", true},  {"ad_impression", true}, {"Level2_Up", true},
                        {"iap-transaction.done", false}, {"level up", false},     {"", false},
                        {"gagn\xC3\xA9", false}};
  for (const auto& c : cases) {
    FirebaseAnalyticsProvider analytics;
    // The parameter name is valid in every case, so the event name alone decides the outcome.
    analytics.LogEvent(c.name, {{"value", 1.5}});
    EXPECT_EQ(analytics.Events().size(), c.accepted ? 1U : 0U) << c.name;
    ASSERT_EQ(analytics.Refusals().size(), c.accepted ? 0U : 1U) << c.name;
    if (!c.accepted) {
      EXPECT_EQ(analytics.Refusals()[0], "Refused LogEvent " + std::string(c.name) + ": invalid event name");
      // Equal lists mean that the refusal is the only thing logged and that both logs hold the
      // same text.
      EXPECT_EQ(analytics.Calls(), analytics.Refusals());
    }
  }
}

TEST(FirebaseAnalyticsProviderTest, RecordsEventsUserIdAndPropertiesInOrder) {
  FirebaseAnalyticsProvider analytics;
  analytics.SetUserId("123");
  // The values are given as exactly the types the variant holds, which lets the comparison with
  // the stored parameters below check type and value together.
  const Parameters parameters = {{"ad_platform", std::string("stand_in")}, {"value", 0.25}, {"level", std::int64_t{4}}};
  analytics.LogEvent("ad_impression", parameters);
  analytics.SetUserProperty("customUserId", std::string("123"));
  analytics.SetUserProperty("ad_network", std::string("Organic"));
  // Clears the property set just before, so it shows in the log twice but is absent from the final
  // map.
  analytics.SetUserProperty("ad_network", std::nullopt);
  EXPECT_EQ(analytics.Calls(),
            (std::vector<std::string>{"SetUserId 123",
                                      "LogEvent ad_impression {ad_platform=\"stand_in\", value=0.25, level=4}",
                                      "SetUserProperty customUserId=\"123\"", "SetUserProperty ad_network=\"Organic\"",
                                      "SetUserProperty ad_network cleared"}));
  ASSERT_EQ(analytics.Events().size(), 1U);
  EXPECT_EQ(analytics.Events()[0].Parameters, parameters);
  EXPECT_EQ(analytics.UserId(), "123");
  EXPECT_EQ(analytics.UserProperties(), (std::map<std::string, std::string>{{"customUserId", "123"}}));
}

TEST(FirebaseAnalyticsProviderTest, RefusesBadParameterAndUserPropertyNames) {
  FirebaseAnalyticsProvider analytics;
  // The first parameter is valid and the second is not; the whole event must be dropped, which the
  // empty Events() below confirms.
  analytics.LogEvent("turn_end", {{"slot", std::int64_t{2}}, {"hold-count", std::int64_t{1}}});
  analytics.SetUserProperty("cmp.total", std::string("3"));
  EXPECT_EQ(analytics.Refusals(),
            (std::vector<std::string>{"Refused LogEvent turn_end: invalid parameter name \"hold-count\"",
                                      "Refused SetUserProperty cmp.total: invalid user property name"}));
  EXPECT_TRUE(analytics.Events().empty());
  EXPECT_TRUE(analytics.UserProperties().empty());
}

}  // namespace
}  // namespace Platform::AppPlatform
