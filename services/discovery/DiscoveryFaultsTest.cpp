/*
 * Drives the discovery request end to end, from a `ProductCatalogManager` through the HTTP client
 * to a local test bed, and checks how each injected fault ends: loaded, not loaded or a faulted
 * task. The number of requests the bed recorded shows whether the client retried. The HTTP
 * client's settings are shared by the process, so the fixture sets them up front and restores the
 * defaults afterwards. A second test feeds raw JSON straight to the version map reader, with no
 * network involved.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/net/HttpRequestManager.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "services/discovery/ProductCatalogManager.h"
#include "services/discovery/ServiceDiscovery.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Services::Discovery {
namespace {

using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;
using Tools::LocalServices::LocalServicesTestBed;

constexpr std::int64_t kAppId = 7001;

// The start-up's discovery against the local services, with faults injected
// into "/Discover".
class DiscoveryFaultsTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the bed's certificate file can already be
  // asked for.
  DiscoveryFaultsTest() { Trust(std::chrono::seconds(15)); }
  ~DiscoveryFaultsTest() override { Engine::HttpClient::Main().SetSettings({}); }

  // Builds a complete settings object on each call. The certificate file therefore has to go in
  // again whenever only the stall time-out changes, or the client would lose the bed's authority.
  void Trust(std::chrono::seconds stall) {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = bed.Host().CaFile().string();
    settings.StallTimeout = stall;
    Engine::HttpClient::Main().SetSettings(settings);
  }

  Engine::TestLoop loop;
  LocalServicesTestBed bed;
  Common::HttpRequestManager requests;
};

TEST_F(DiscoveryFaultsTest, InjectedFaultsAsTheClientSeesThem) {
  // `NotLoaded` is a task that completes normally with an unsuccessful result; `ParseError` is a
  // task that faults.
  enum class Outcome { Loaded, NotLoaded, ParseError };
  struct Case {
    std::string name;
    std::optional<FaultRule> rule;
    std::chrono::seconds stall;
    Outcome outcome;
    // Counts the first request as well as the retries, so 4 means one attempt and three retries.
    std::size_t attempts;
  };
  // The fault's repeat count decides the row: three 500s leave the fourth attempt to succeed, four
  // use up every attempt. Broken JSON under status 200 is not retried, hence 1 attempt. The stall
  // row gives no count and expects one stalled attempt followed by one that loads.
  const std::vector<Case> cases = {
      {"no fault", std::nullopt, std::chrono::seconds(15), Outcome::Loaded, 1},
      {"500 four times", FaultRule{"/Discover", "Discover", FaultKind::Status, 500, {}, 4}, std::chrono::seconds(15),
       Outcome::NotLoaded, 4},
      {"500 three times, then the retry answers", FaultRule{"/Discover", "", FaultKind::Status, 500, {}, 3},
       std::chrono::seconds(15), Outcome::Loaded, 4},
      {"403 is a failure here", FaultRule{"/Discover", "", FaultKind::Status, 403, {}, FaultRule::Always},
       std::chrono::seconds(15), Outcome::NotLoaded, 4},
      {"an unknown key", FaultRule{"/Discover", "", FaultKind::UnknownKey}, std::chrono::seconds(15),
       Outcome::ParseError, 1},
      {"a JSON array", FaultRule{"/Discover", "", FaultKind::JsonArray}, std::chrono::seconds(15), Outcome::ParseError,
       1},
      {"a truncated body", FaultRule{"/Discover", "", FaultKind::Truncated}, std::chrono::seconds(15),
       Outcome::ParseError, 1},
      {"dropped before the reply", FaultRule{"/Discover", "", FaultKind::CloseBeforeReply, 0, {}, FaultRule::Always},
       std::chrono::seconds(15), Outcome::NotLoaded, 4},
      {"dropped mid-body", FaultRule{"/Discover", "", FaultKind::CloseMidBody, 0, {}, FaultRule::Always},
       std::chrono::seconds(15), Outcome::NotLoaded, 4},
      {"a stall ends by the client's stall time-out", FaultRule{"/Discover", "", FaultKind::Stall},
       std::chrono::seconds(1), Outcome::Loaded, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The bed serves all rows, so a left-over rule or recorded request would spoil the next row's
    // count.
    bed.Host().Faults().Clear();
    bed.Host().Store().ClearRequests();
    if (c.rule) bed.Host().Faults().Add(*c.rule);
    Trust(c.stall);
    // A fresh manager for each row keeps pointers from an earlier reply out of the picture.
    ProductCatalogManager manager(requests, bed.Host().BaseUrl());
    const auto task = manager.Init(kAppId);
    Engine::PumpUntil(loop, [&] {
      // Each poll advances engine time by 50 ms, which lets the waits between retries run out.
      loop.Frame(0.05);
      return task.IsCompleted();
    });
    // Checked before the branches so that rows ending in a parse error have their attempts
    // verified too.
    EXPECT_EQ(bed.Host().RecordedRequests().size(), c.attempts);
    if (c.outcome == Outcome::ParseError) {
      ASSERT_TRUE(task.IsFaulted());
      EXPECT_THROW(task.Result(), ServiceDiscoveryParseError);
      continue;
    }
    ASSERT_FALSE(task.IsFaulted());
    const auto results = task.Result();
    EXPECT_EQ(results.LoadedSuccessfully, c.outcome == Outcome::Loaded);
    if (results.LoadedSuccessfully) {
      ASSERT_NE(results.AppDetails, nullptr);
      // The bed names itself as the CDN, as host and port without a scheme.
      EXPECT_EQ(results.AppDetails->app_configuration().cdn_url(), "127.0.0.1:" + std::to_string(bed.Host().Port()));
      EXPECT_FALSE(results.CurrentTimeNano.empty());
      ASSERT_NE(results.ProductDetails, nullptr);
      EXPECT_EQ(results.ProductDetails->product_id(), 12);
      EXPECT_EQ(results.ManifestVersionMapInOrder,
                (std::vector<std::pair<std::string, std::string>>{{"0.1.0", "1.0.0"}}));
    }
  }
}

TEST(ManifestVersionMapOrderTest, TheMapKeepsTheReplysMemberOrder) {
  const std::string reply = R"({"appDetails":{"appConfiguration":{"Android":{"manifestVersionMap":
      {"1.1.0":"2.1.0","1.0.0":"2.0.0"}}}}})";
  // The reply lists "1.1.0" before "1.0.0"; a container sorted by key would return them the other
  // way round and fail here.
  EXPECT_EQ(ServiceDiscovery::ManifestVersionMapInOrder(reply),
            (std::vector<std::pair<std::string, std::string>>{{"1.1.0", "2.1.0"}, {"1.0.0", "2.0.0"}}));
  const std::string byFieldNames = R"({"app_details":{"app_configuration":{"Android":{"manifest_version_map":
      {"2.0.0":"3.0.0"}}}}})";
  EXPECT_EQ(ServiceDiscovery::ManifestVersionMapInOrder(byFieldNames).size(), 1u);
  EXPECT_TRUE(ServiceDiscovery::ManifestVersionMapInOrder("{}").empty());
}

}  // namespace
}  // namespace Vevidu::Services::Discovery
