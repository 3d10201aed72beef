/*
 * Checks the collector's route at two levels. The first two tests call Handle directly, for the
 * accepted path form and for the decoding of a form. The last one sends a request through the HTTP
 * client to the test bed's host, then reads back both the arrivals and the request log.
 */
#include "tools/localservices/CollectorRoute.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/TestLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Tools::LocalServices {
namespace {

const std::string kToken = "0a1b2c3d-4e5f-6789-abcd-ef0123456789";

TEST(CollectorRouteTest, OnlyTheInputPathFormIsTheCollectors) {
  struct Case {
    std::string path;
    bool routed;
  };
  const Case cases[] = {
      {"/inputs/" + kToken + "/tag/pellmora/", true},
      {"/inputs/" + kToken + "/tag/pellmora", false},
      {"/inputs/" + kToken + "/tag//", false},
      {"/inputs//tag/pellmora/", false},
      {"/inputs/" + kToken + "/tags/pellmora/", false},
      {"/inputs/" + kToken + "/tag/a/b/", false},
      {"/Discover", false},
  };
  for (const auto& c : cases) {
    // A new route for each case, so the expected count is 1 or 0 whatever ran before.
    CollectorRoute route;
    EXPECT_EQ(route.Handle({"POST", c.path, {}, "LEVEL=Error"}).has_value(), c.routed) << c.path;
    EXPECT_EQ(route.Arrivals().size(), c.routed ? 1U : 0U) << c.path;
  }
}

TEST(CollectorRouteTest, AFormIsDecodedInOrderAndOtherMethodsAreRefused) {
  CollectorRoute route;
  const std::string path = "/inputs/" + kToken + "/tag/pellmora/";
  EXPECT_EQ(route.Handle({"GET", path, {}, ""})->Status, 405);
  // One field for each rule: "%20" and '+' both become spaces, "%26" and "%3D" stay inside the
  // value, "Bare" has no '=' and gets an empty value, and "%4" lacks its second digit and is kept
  // as written. The GET above must leave no arrival, or the count below would be 2.
  EXPECT_EQ(route.Handle({"POST", path, {}, "LEVEL=Error&Message=a%20b+c%26d%3D&Empty=&Bare&Tail=%4"})->Status, 200);

  const auto arrivals = route.Arrivals();
  ASSERT_EQ(arrivals.size(), 1U);
  EXPECT_EQ(arrivals[0].Tag, "pellmora");
  const CollectorRoute::Form expected = {
      {"LEVEL", "Error"}, {"Message", "a b c&d="}, {"Empty", ""}, {"Bare", ""}, {"Tail", "%4"}};
  EXPECT_EQ(arrivals[0].Fields, expected);
}

TEST(CollectorRouteTest, TheRequestLogNeverKeepsTheToken) {
  Engine::TestLoop loop;
  LocalServicesTestBed bed;
  Engine::HttpClient client;
  Engine::HttpClientSettings settings;
  settings.CertificateAuthorityFile = bed.Host().CaFile().string();
  client.SetSettings(settings);
  Engine::HttpRequest request;
  request.Method = "POST";
  request.Url = bed.Host().BaseUrl() + "/inputs/" + kToken + "/tag/pellmora/";
  request.UploadContentType = "application/x-www-form-urlencoded";
  const std::string body = "LEVEL=Warning&Message=hi";
  request.Body.assign(body.begin(), body.end());
  EXPECT_EQ(Engine::AwaitNetwork(loop, client.Send(request)).StatusCode, 200);

  // ASSERT rather than EXPECT, since the next line indexes the first arrival.
  ASSERT_EQ(bed.Host().CollectorArrivals().size(), 1U);
  EXPECT_EQ(bed.Host().CollectorArrivals()[0].Field("Message"), "hi");
  const auto requests = bed.Host().RecordedRequests();
  ASSERT_EQ(requests.size(), 1U);
  // The tag must survive the masking; only the token is replaced.
  EXPECT_EQ(requests[0].Path, "/inputs/<token>/tag/pellmora/");
  EXPECT_EQ(requests[0].Path.find(kToken), std::string::npos);
}

}  // namespace
}  // namespace Vevidu::Tools::LocalServices
