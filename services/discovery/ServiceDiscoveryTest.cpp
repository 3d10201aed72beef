/*
 * Checks discovery and the catalogue manager against in-process loopback servers: the exact query,
 * the JSON rules, the retries, and what reaches the manager's results and callback. The base
 * fixture pins the UTC clock, so the cache-busting value is predictable, and steps engine time by
 * hand to get through retry waits. A separate small server plays the service that drops its
 * connections. The manager's fixture builds on the same loop, server and request manager and
 * records what gets published.
 */
#include "services/discovery/ServiceDiscovery.h"

#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/net/HttpRequestManager.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "services/discovery/ProductCatalogManager.h"

namespace Vevidu::Services::Discovery {
namespace {

// 2024-01-02 03:04:05 UTC in 100-ns ticks since 0001-01-01: the cache-busting value.
constexpr std::int64_t kUnixSeconds = 1704164645;
// 1704164645 s plus the 62135596800 s from year 1 to 1970 is 63839761445 s; times 10,000,000 ticks
// this gives the value below.
const std::string kCb = "__cb=638397614450000000";

// Accepts connections on loopback, reads what arrives and closes without a
// byte of reply, as a service whose connection drops does.
class DroppingServer {
 public:
  // Port 0 lets the system pick a free port. The acceptor is already listening before the thread
  // starts, so `BaseUrl` works as soon as the object exists.
  DroppingServer() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
    thread_ = std::thread([this] {
      while (true) {
        // Scoped to one pass of the loop: its destruction closes the connection without a reply.
        boost::asio::ip::tcp::socket socket(io_);
        boost::system::error_code error;
        acceptor_.accept(socket, error);
        // Tested before the count goes up, so the destructor's wake-up connection is not counted
        // as an attempt.
        if (error || stopping_) return;
        ++accepted_;
        std::array<char, 4096> buffer{};
        // One read is enough, and its error is ignored because the connection is closed either
        // way.
        socket.read_some(boost::asio::buffer(buffer), error);
      }
    });
  }
  // The flag must be set before the connection is made, or the thread would treat it as a client
  // and block in accept again. The join has to finish before the acceptor and the counters are
  // destroyed.
  ~DroppingServer() {
    stopping_ = true;
    // Wakes the blocked accept.
    boost::asio::ip::tcp::socket poke(io_);
    boost::system::error_code ignored;
    poke.connect(acceptor_.local_endpoint(), ignored);
    thread_.join();
  }
  // The thread captures `this`, so the object must stay where it was built.
  DroppingServer(const DroppingServer&) = delete;
  DroppingServer& operator=(const DroppingServer&) = delete;

  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()); }
  int Accepted() const { return accepted_; }

 private:
  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::atomic<bool> stopping_ = false;
  // Written by the server's thread and read by the test's, hence atomic.
  std::atomic<int> accepted_ = 0;
  std::thread thread_;
};

class ServiceDiscoveryTest : public ::testing::Test {
 protected:
  ServiceDiscoveryTest() {
    // The query carries a value taken from the clock; with the time fixed, whole targets can be
    // compared with `kCb`.
    Engine::Clock::Main().SetUtcSource(
        [] { return std::chrono::system_clock::time_point(std::chrono::seconds(kUnixSeconds)); });
  }
  // Undoes the short stall time-out one of the tests sets, since the client is shared by the
  // process.
  ~ServiceDiscoveryTest() override { Engine::HttpClient::Main().SetSettings({}); }

  // Frames of 10 ms engine time, so the worker's retry waits pass.
  template <class T>
  T Finish(const Engine::Task<T>& task) {
    Engine::PumpUntil(loop, [&] {
      // Completion is tested before the next frame, so engine time stops moving once the task is
      // done. `Result` then rethrows if the task faulted.
      if (task.IsCompleted()) return true;
      loop.Frame(0.01);
      return false;
    });
    return task.Result();
  }

  Engine::Task<ServiceDiscovery::ServiceDiscoveryResults> DiscoverAll(const std::string& baseUrl) {
    return ServiceDiscovery::Discover(requests, baseUrl, 17, true, true, true, true, true, true, true);
  }

  Engine::TestLoop loop;
  Engine::TestHttpServer server;
  Common::HttpRequestManager requests;
};

TEST_F(ServiceDiscoveryTest, TheQueryNamesOnlyTheFlagsSetInItsFixedOrder) {
  struct Case {
    std::string name;
    std::array<bool, 7> flags;  // the parameters' order: catalog, instruments, ads, motds, xpromo, rc, ads platform
    std::int64_t appId;
    std::string query;
  };
  // "only ads platform" sets the last parameter alone, and "all" shows its key moving to fourth
  // place among the flags. In each row the cache-busting value closes the query.
  const std::vector<Case> cases = {
      {"none", {}, 17, "Action=Discover&AppId=17&" + kCb},
      {"negative id", {}, -5, "Action=Discover&AppId=-5&" + kCb},
      {"only ads platform",
       {false, false, false, false, false, false, true},
       17,
       "Action=Discover&AppId=17&IncludeAdsPlatform=true&" + kCb},
      {"all",
       {true, true, true, true, true, true, true},
       17,
       "Action=Discover&AppId=17&IncludeCatalog=true&IncludeInstruments=true&IncludeAds=true&"
       "IncludeAdsPlatform=true&IncludeMOTDs=true&IncludeXPromos=true&IncludeRC=true&" +
           kCb},
  };
  // An empty object is a valid reply with every field at its default, so a row can fail only over
  // its query.
  server.RespondWith(200, "{}", "application/json");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& f = c.flags;
    const auto results = Finish(
        ServiceDiscovery::Discover(requests, server.BaseUrl(), c.appId, f[0], f[1], f[2], f[3], f[4], f[5], f[6]));
    EXPECT_TRUE(results.LoadedSuccessfully);
    const auto exchange = server.Received().back();
    EXPECT_EQ(exchange.method, "GET");
    EXPECT_EQ(exchange.target, "/Discover?" + c.query);
    EXPECT_TRUE(exchange.body.empty());
  }
}

TEST_F(ServiceDiscoveryTest, StatusTwoHundredRepliesParseByTheSchemasJsonRules) {
  struct Case {
    std::string body;
    std::string timeNano;
  };
  // The same field is sent under its JSON name and under its schema name, and both must fill it.
  const std::vector<Case> cases = {
      {"{}", ""},
      {R"({"currentTimeNano":"1700000000000000000"})", "1700000000000000000"},
      {R"({"current_time_nano":"1700000000000000000"})", "1700000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    server.RespondWith(200, c.body, "application/json");
    const auto results = Finish(DiscoverAll(server.BaseUrl()));
    ASSERT_TRUE(results.LoadedSuccessfully);
    ASSERT_NE(results.Response, nullptr);
    EXPECT_EQ(results.Response->current_time_nano(), c.timeNano);
    // Blocks the reply leaves out must read as absent, because `Init` decides by these presence
    // checks.
    EXPECT_FALSE(results.Response->has_app_details());
    EXPECT_FALSE(results.Response->has_full_catalog());
    EXPECT_TRUE(results.Response->experiments().empty());
  }
}

TEST_F(ServiceDiscoveryTest, ABodyThatIsNotTheReplyFaultsWithTheParsersError) {
  const std::vector<std::string> bodies = {
      R"({"currentTimeNano":"1","unknownKey":1})",  // a member the schema does not know
      R"({"cdnUrl":"cdn.example.com"})",            // a member of another message
      "[1,2,3]",
      "not json",
      R"({"currentTimeNano":)",  // cut short
      "",
  };
  for (const auto& body : bodies) {
    SCOPED_TRACE(body);
    server.RespondWith(200, body, "application/json");
    const auto task = DiscoverAll(server.BaseUrl());
    // No frames are stepped here: a status-200 body is not retried, so there is no wait to get
    // through.
    Engine::PumpUntil(loop, [&] { return task.IsCompleted(); });
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), ServiceDiscoveryParseError);
  }
}

TEST_F(ServiceDiscoveryTest, AFailedExchangeAfterTheRetriesIsNotLoadedAndRaisesNothing) {
  for (const int status : {500, 403, 404}) {
    SCOPED_TRACE(status);
    // The server's count runs on across the three statuses, so each pass measures from its own
    // starting point.
    const auto before = server.Count();
    std::vector<double> arrivals;
    server.RespondWith(status, "{}", "application/json");
    const auto task = DiscoverAll(server.BaseUrl());
    // Notes the engine time at which each attempt was seen, to show the retry wait.
    Engine::PumpUntil(loop, [&] {
      // Arrivals are noted before the completion test and before time advances. This stamps an
      // attempt with the frame it was seen in and still catches the last one when the task has
      // just ended.
      while (arrivals.size() < server.Count() - before) {
        arrivals.push_back(Engine::Clock::Main().RealtimeSinceStartupPrecise());
      }
      if (task.IsCompleted()) return true;
      loop.Frame(0.01);
      return false;
    });
    const auto results = task.Result();
    EXPECT_FALSE(results.LoadedSuccessfully);
    EXPECT_EQ(results.Response, nullptr);
    ASSERT_EQ(server.Count() - before, 4u) << "one attempt and three retries";
    // Successive attempts must be at least 0.2 s of engine time apart, about 20 frames of 10 ms.
    // The 1e-6 absorbs the rounding of the summed frame times.
    for (std::size_t i = 1; i < arrivals.size(); ++i) EXPECT_GE(arrivals[i] - arrivals[i - 1], 0.2 - 1e-6);
  }
}

TEST_F(ServiceDiscoveryTest, ADroppedConnectionCountsAsAnHttpFailure) {
  DroppingServer dropping;
  const auto results = Finish(DiscoverAll(dropping.BaseUrl()));
  EXPECT_FALSE(results.LoadedSuccessfully);
  // The same four attempts as for an error status, so a dropped connection is retried as well.
  EXPECT_EQ(dropping.Accepted(), 4);
}

TEST_F(ServiceDiscoveryTest, AStalledServiceEndsByTheClientsStallTimeOut) {
  Engine::HttpClientSettings settings;
  // Shorter than the 1.5 s the handler sleeps, so an attempt times out before its valid reply is
  // sent. The handler stays in place for the retries, which is why the result never loads.
  settings.StallTimeout = std::chrono::seconds(1);
  Engine::HttpClient::Main().SetSettings(settings);
  server.Respond([](const httplib::Request&, httplib::Response& response) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    response.set_content("{}", "application/json");
  });
  const auto results = Finish(
      ServiceDiscovery::Discover(requests, server.BaseUrl(), 17, false, false, false, false, false, false, false));
  EXPECT_FALSE(results.LoadedSuccessfully);
}

// A reply with three products, the running app's product 12 among them.
const std::string kCatalogReply = R"({
  "appDetails": {"appId": "17", "productId": "12", "appConfiguration": {"cdnUrl": "cdn.test"}},
  "geoIpInformation": {},
  "currentTimeNano": "1700000000000000000",
  "fullCatalog": {"products": {"11": {"productId": "11"}, "12": {"productId": "12"}, "13": {"productId": "13"}}},
  "isGeoRestricted": true,
  "instrumentsConfiguration": "{}",
  "adsConfiguration": "ads",
  "adsPlatformConfiguration": "platform",
  "motdsConfiguration": "motds",
  "xPromosConfiguration": "xpromos",
  "remoteConfig": {"a": {}},
  "experiments": {"e": {}, "f": {}}
})";

class ProductCatalogManagerTest : public ServiceDiscoveryTest {
 protected:
  // Declared before the manager whose callback appends to it, so it is built first and destroyed
  // last.
  std::vector<ProductInitializationResults> published;
  // The base fixture is complete by now, so the request manager and the server's address can be
  // used here.
  ProductCatalogManager manager{requests, server.BaseUrl(),
                                [this](const ProductInitializationResults& results) { published.push_back(results); }};
};

TEST_F(ProductCatalogManagerTest, ALoadedReplyIsFlattenedAndPublished) {
  server.RespondWith(200, kCatalogReply, "application/json");
  const auto results = Finish(manager.Init(17));
  ASSERT_TRUE(results.LoadedSuccessfully);
  ASSERT_NE(results.AppDetails, nullptr);
  EXPECT_EQ(results.AppDetails->app_configuration().cdn_url(), "cdn.test");
  ASSERT_NE(results.ProductDetails, nullptr);
  EXPECT_EQ(results.ProductDetails->product_id(), 12);
  // The reply sends this block as an empty object; being present is enough for a non-null pointer.
  EXPECT_NE(results.GeoIpInformation, nullptr);
  EXPECT_EQ(results.CatalogSizeLoaded, 3);
  EXPECT_EQ(results.CurrentTimeNano, "1700000000000000000");
  EXPECT_TRUE(results.IsGeoRestricted);
  EXPECT_EQ(results.InstrumentationPayload, "{}");
  EXPECT_EQ(results.AdsConfigPayload, "ads");
  EXPECT_EQ(results.AdsPlatformConfigPayload, "platform");
  EXPECT_EQ(results.MOTDsPayload, "motds");
  EXPECT_EQ(results.XPromosPayload, "xpromos");
  EXPECT_EQ(results.RemoteConfiguration->size(), 1u);
  EXPECT_EQ(results.Experiments->size(), 2u);
  // The catalogue is keyed by the map's keys, and in this reply they equal the ids inside the
  // entries.
  for (const std::int64_t id : {11, 12, 13}) {
    ASSERT_NE(manager.GetProductById(id), nullptr) << id;
    EXPECT_EQ(manager.GetProductById(id)->product_id(), id);
  }
  EXPECT_EQ(manager.GetProductById(14), nullptr);
  EXPECT_EQ(manager.CurrentProduct(), results.ProductDetails);
  ASSERT_EQ(published.size(), 1u);
  // The published copy shares the reply with the returned results, so the addresses match and not
  // just the contents.
  EXPECT_EQ(published[0].ProductDetails, results.ProductDetails);
  // Remote configuration is the last key of the flags; finding it shows that `Init` asks for that
  // block.
  EXPECT_TRUE(server.Received().back().target.find("IncludeRC=true") != std::string::npos);
}

TEST_F(ProductCatalogManagerTest, CataloguesWithoutTheAppsProductStillLoad) {
  struct Case {
    std::string body;
    std::int32_t size;
  };
  // Product 99 is in none of these catalogues. The first row still counts its two entries, so the
  // size says nothing about whether the app's product was found.
  const std::vector<Case> cases = {
      {R"({"appDetails":{"productId":"99"},"fullCatalog":{"products":{"1":{},"2":{}}}})", 2},
      {R"({"appDetails":{"productId":"99"},"fullCatalog":{}})", 0},
      // No app details and no entries: loads; the start-up step refuses it later.
      {R"({"fullCatalog":{}})", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    server.RespondWith(200, c.body, "application/json");
    // Built without a callback, which also covers the path where `Init` has nothing to publish to.
    ProductCatalogManager fresh(requests, server.BaseUrl());
    const auto results = Finish(fresh.Init(17));
    EXPECT_TRUE(results.LoadedSuccessfully);
    EXPECT_EQ(results.ProductDetails, nullptr);
    EXPECT_EQ(fresh.CurrentProduct(), nullptr);
    EXPECT_EQ(results.CatalogSizeLoaded, c.size);
  }
}

TEST_F(ProductCatalogManagerTest, AFailedDiscoveryGivesEmptyResultsAndPublishesNothing) {
  server.RespondWith(500);
  const auto results = Finish(manager.Init(17));
  EXPECT_FALSE(results.LoadedSuccessfully);
  // Both pointers fall back to the static empty maps, so readers may use them without checking
  // whether the reply loaded.
  ASSERT_NE(results.RemoteConfiguration, nullptr);
  ASSERT_NE(results.Experiments, nullptr);
  EXPECT_TRUE(results.RemoteConfiguration->empty());
  EXPECT_TRUE(results.Experiments->empty());
  EXPECT_EQ(results.AppDetails, nullptr);
  // `Init` emptied the catalogue before the request and returned before filling it.
  EXPECT_EQ(manager.GetProductById(12), nullptr);
  EXPECT_TRUE(published.empty());
}

TEST_F(ProductCatalogManagerTest, RepliesTheCatalogueCannotReadFaultAndPublishNothing) {
  // The first two bodies parse and are refused by `Init` itself; the third already fails in
  // `Discover` because of its unknown member.
  const std::vector<std::string> bodies = {
      R"({"appDetails":{"productId":"12"}})",                         // no catalogue
      R"({"fullCatalog":{"products":{"12":{"productId":"12"}}}})",    // entries but no app details
      R"({"appDetails":{"productId":"12"},"fullCatalog":{},"x":1})",  // does not parse
  };
  for (const auto& body : bodies) {
    SCOPED_TRACE(body);
    server.RespondWith(200, body, "application/json");
    const auto task = manager.Init(17);
    Engine::PumpUntil(loop, [&] { return task.IsCompleted(); });
    // Only the fault is checked, not its type: the missing blocks raise a plain
    // `std::runtime_error`, the bad member a `ServiceDiscoveryParseError`.
    EXPECT_TRUE(task.IsFaulted());
  }
  // One check after the loop covers all three bodies, since they share the manager and its
  // callback.
  EXPECT_TRUE(published.empty());
}

}  // namespace
}  // namespace Vevidu::Services::Discovery
