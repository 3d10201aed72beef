/*
 * Checks which posts the analytics route keeps and in what form, by passing hand-built requests to
 * Handle and reading Arrivals back. One test runs a table of accepted and refused requests, the
 * other compares a kept body in full.
 */
#include "tools/localservices/AnalyticsRoute.h"

#include <gtest/gtest.h>

#include <string>

namespace Vevidu::Tools::LocalServices {
namespace {

// Written without the outer braces, so a case can close the object at once or add keys after the
// header. One token is set and the other empty, to show both sides of the masking.
const std::string kHeader =
    R"("GameSessionToken":"gt-1","UserSessionToken":"","AppId":122,"DeviceId":"dev-1","Platform":"android",)"
    R"("AppVersion":"1.0.000")";

// The action travels in the query, not in the body.
ServiceRequest Post(const std::string& action, const std::string& body) {
  return {"POST", "/Analytics", {{"Action", action}}, body};
}

TEST(AnalyticsRouteTest, OnlyHeaderedObjectsOfTheTwoActionsAreKept) {
  struct Case {
    const char* name;
    ServiceRequest request;
    int status;
  };
  const Case cases[] = {
      {"a header-only batch", Post("StatsBatch", "{" + kHeader + "}"), 200},
      {"an ad impression", Post("AdImpressionMax", "{" + kHeader + R"(,"Revenue":0.5})"), 200},
      {"an unknown action", Post("Log", "{" + kHeader + "}"), 400},
      {"no action", {"POST", "/Analytics", {}, "{" + kHeader + "}"}, 400},
      {"a GET", {"GET", "/Analytics", {{"Action", "StatsBatch"}}, ""}, 400},
      {"not JSON", Post("StatsBatch", "{"), 400},
      {"an array", Post("StatsBatch", "[]"), 400},
      {"the header out of order",
       Post("StatsBatch",
            R"({"UserSessionToken":"","GameSessionToken":"","AppId":1,"DeviceId":"","Platform":"","AppVersion":""})"),
       400},
      {"a text app id",
       Post("StatsBatch",
            R"({"GameSessionToken":"","UserSessionToken":"","AppId":"1","DeviceId":"","Platform":"","AppVersion":""})"),
       400},
      {"a header cut short", Post("StatsBatch", R"({"GameSessionToken":"","UserSessionToken":"","AppId":1})"), 400},
  };
  for (const auto& c : cases) {
    // A new route for each case, so the count below is this request's alone: 1 when accepted, 0
    // when refused.
    AnalyticsRoute route;
    const auto reply = route.Handle(c.request);
    ASSERT_TRUE(reply.has_value()) << c.name;
    EXPECT_EQ(reply->Status, c.status) << c.name;
    EXPECT_EQ(route.Arrivals().size(), c.status == 200 ? 1U : 0U) << c.name;
  }
  AnalyticsRoute route;
  // Another path gets no reply at all, not a 400.
  EXPECT_FALSE(route.Handle({"POST", "/Trace", {}, "{}"}).has_value());
}

TEST(AnalyticsRouteTest, KeptBodiesMaskSetTokensAndKeepTheirKeyOrder) {
  AnalyticsRoute route;
  ASSERT_EQ(route.Handle(Post("StatsBatch", "{" + kHeader + R"(,"DAU":{}})"))->Status, 200);
  const auto arrivals = route.Arrivals();
  ASSERT_EQ(arrivals.size(), 1U);
  EXPECT_EQ(arrivals[0].Action, "StatsBatch");
  // Comparing the dumped text checks the key order too, which comparing single values would miss.
  // The empty token must stay empty.
  EXPECT_EQ(arrivals[0].Body.dump(),
            R"({"GameSessionToken":"<token>","UserSessionToken":"","AppId":122,"DeviceId":"dev-1",)"
            R"("Platform":"android","AppVersion":"1.0.000","DAU":{}})");
}

}  // namespace
}  // namespace Vevidu::Tools::LocalServices
