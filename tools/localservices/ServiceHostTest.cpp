/*
 * Runs the local host for real and talks to it over HTTPS with the engine's own client, while the
 * fault rules and the store are also driven directly, without a socket. The fixture gives each
 * test a bed with a running host, a client that trusts its authority and a loop that is pumped
 * until an exchange ends. A test first arranges state on the host (a fault, the clock, a seed),
 * then sends a request and judges the reply or the failure. That order matters, because a fault is
 * taken by the first request it matches.
 */
#include "tools/localservices/ServiceHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <google/protobuf/util/json_util.h>

#include "engine/core/TestLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "engine/render/Texture.h"
#include "game/templates/manifest.pb.h"
#include "services/discovery/discovery.pb.h"
#include "tools/localservices/ContentRoute.h"
#include "tools/localservices/ServiceIds.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Tools::LocalServices {
namespace {

// Already carries a query, so tests append further parameters with "&". The seeds know app 7001;
// app 1 is answered 404 below.
const std::string kDiscover = "/Discover?Action=Discover&AppId=7001";

// Binary mode keeps the bytes as stored, so contents can be compared exactly. A file that cannot
// be opened reads as an empty string, so a caller that compares two reads should first check that
// there is something in them.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Members are destroyed in reverse order: the client goes first, then the bed with its host, and
// the loop last. The constructor's body runs after all three are made, so the host can already
// name its authority's file.
class ServiceHostTest : public ::testing::Test {
 protected:
  ServiceHostTest() { Trusting(); }

  // Builds the settings from their defaults and replaces the client's whole set, so the authority
  // has to be named again even when a test calls this only to shorten the stall time-out.
  void Trusting(std::chrono::seconds stall = std::chrono::seconds(15)) {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = bed.Host().CaFile().string();
    settings.StallTimeout = stall;
    client.SetSettings(settings);
  }

  // Sends any method, GET being only the default, and pumps the loop until the exchange ends. A
  // broken exchange is returned like a reply, with HasError set, so callers check both the error
  // and the status.
  Engine::HttpResult Get(const std::string& pathAndQuery, std::string method = "GET", std::string body = "") {
    Engine::HttpRequest request;
    request.Method = std::move(method);
    request.Url = bed.Host().BaseUrl() + pathAndQuery;
    request.Body.assign(body.begin(), body.end());
    return Engine::AwaitNetwork(loop, client.Send(request));
  }

  Engine::TestLoop loop;
  LocalServicesTestBed bed;
  Engine::HttpClient client;
};

TEST_F(ServiceHostTest, OnlyAClientThatTrustsTheLocalAuthorityIsAnswered) {
  // Proves that the host is up and answering, so the two failures below come from trust and from
  // the scheme, not from a dead host.
  EXPECT_EQ(Get(kDiscover).StatusCode, 200);

  Engine::HttpClient untrusting;  // the system's store knows nothing of the local authority
  Engine::HttpRequest request;
  request.Url = bed.Host().BaseUrl() + kDiscover;
  const auto refused = Engine::AwaitNetwork(loop, untrusting.Send(request));
  EXPECT_TRUE(refused.HasError());
  // Status 0 means that no HTTP reply arrived at all: the handshake failed before a request could
  // be answered.
  EXPECT_EQ(refused.StatusCode, 0);

  // The trusting client and the same port are used here, so the scheme is the only thing that
  // differs from the request that succeeded.
  request.Url = "http://127.0.0.1:" + std::to_string(bed.Host().Port()) + kDiscover;
  const auto plain = Engine::AwaitNetwork(loop, client.Send(request));
  EXPECT_TRUE(plain.HasError()) << "no answer over plain HTTP";
  EXPECT_EQ(plain.StatusCode, 0);
}

TEST_F(ServiceHostTest, TheAuthorityIsMadeOnceAndReusedOnTheNextStart) {
  const std::string ca = ReadFile(bed.Host().CaFile());
  // Without this check, two empty reads would compare equal below and the test would pass with no
  // certificate at all.
  ASSERT_NE(ca.find("BEGIN CERTIFICATE"), std::string::npos);
  const auto data = bed.Host().CaFile().parent_path();
  // Ensure runs a second time on the same directory, as a later start would. A newly made
  // authority would have another key and so other bytes.
  EXPECT_EQ(ReadFile(CertificateAuthority::Ensure(data).CaFile), ca);
  const auto keyPerms = std::filesystem::status(data / "host-key.pem").permissions();
  // The mask leaves only the read bit for others, so the remaining permission bits do not affect
  // the result.
  EXPECT_EQ(keyPerms & std::filesystem::perms::others_read, std::filesystem::perms::none);
}

TEST_F(ServiceHostTest, DiscoveryAnswersFromTheSeedsWithThisHostAndTheServiceClock) {
  // Set on the running host before the request, since the reply takes its time from the service
  // clock.
  bed.Host().SetClockOffset(std::chrono::hours(24));
  const auto all = Get(kDiscover +
                       "&IncludeCatalog=true&IncludeInstruments=true&IncludeAds=true&IncludeAdsPlatform=true"
                       "&IncludeMOTDs=true&IncludeXPromos=true&IncludeRC=true");
  ASSERT_EQ(all.StatusCode, 200);
  Services::Discovery::ServiceDiscoveryResponse reply;
  ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(all.Text(), &reply).ok()) << all.Text();
  // Host and port without a scheme, taken from the running host rather than from the seeds, so a
  // client fetches its content from the host that answered it.
  EXPECT_EQ(reply.app_details().app_configuration().cdn_url(), "127.0.0.1:" + std::to_string(bed.Host().Port()));
  EXPECT_TRUE(reply.has_full_catalog());
  EXPECT_EQ(reply.app_details().app_configuration().android().default_manifest_version(), "1.0.0");
  const auto nanos = std::stoll(reply.current_time_nano());
  const auto expected = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            (std::chrono::system_clock::now() + std::chrono::hours(24)).time_since_epoch())
                            .count();
  // Nanoseconds since the epoch are too large for a double to hold exactly; near 1.8e18 it steps
  // by 256. That is nothing beside the tolerance of 60e9, one minute, which covers the time the
  // request takes. A missing 24-hour offset would be off by 8.64e13 and fail.
  EXPECT_NEAR(static_cast<double>(nanos), static_cast<double>(expected), 60e9);

  const auto bare = Get(kDiscover);
  ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(bare.Text(), &reply).ok());
  EXPECT_FALSE(reply.has_full_catalog()) << "blocks come only when asked for";
  EXPECT_TRUE(reply.instruments_configuration().empty());

  // An app the seeds do not know is not found, while a request that names no app is malformed.
  EXPECT_EQ(Get("/Discover?Action=Discover&AppId=1").StatusCode, 404);
  EXPECT_EQ(Get("/Discover?Action=Discover").StatusCode, 400);
  // The host is already running, so the 500 shows that a changed seed takes effect without a
  // restart. It comes last because the bad seed stays in place for later discoveries on this bed.
  bed.WriteSeed("discovery.json", R"({"notInTheSchema": 1})");
  EXPECT_EQ(Get(kDiscover).StatusCode, 500);
}

// A pinned clock stands where it was pinned, however long the wall clock
// runs, the offset still on top; what the services answer reads it.
TEST_F(ServiceHostTest, APinnedServiceClockStandsUntilPinnedAgain) {
  // Midnight UTC on 2 March 2026 plus twelve hours. With the one-hour offset on top, the service
  // clock reads 13:00.
  const auto noon = std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + std::chrono::hours(12);
  bed.Host().PinClock(noon);
  bed.Host().SetClockOffset(std::chrono::hours(1));
  EXPECT_EQ(bed.Host().Now(), noon + std::chrono::hours(1));
  // The check inside is an EXPECT because gtest's ASSERT returns without a value, which a function
  // that returns a number cannot do.
  const auto nanosOf = [&] {
    Services::Discovery::ServiceDiscoveryResponse reply;
    EXPECT_TRUE(google::protobuf::util::JsonStringToMessage(Get(kDiscover).Text(), &reply).ok());
    return std::stoll(reply.current_time_nano());
  };
  const auto expected =
      std::chrono::duration_cast<std::chrono::nanoseconds>((noon + std::chrono::hours(1)).time_since_epoch());
  EXPECT_EQ(nanosOf(), expected.count());
  // Replies are compared to the nanosecond, so even this short sleep would show up if the clock
  // were still running.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(nanosOf(), expected.count()) << "the wall clock moved, the pinned one did not";
  // The offset survives a new pin: 12:05 plus one hour gives 13:05, five minutes after the earlier
  // answer.
  bed.Host().PinClock(noon + std::chrono::minutes(5));
  EXPECT_EQ(nanosOf(), (expected + std::chrono::minutes(5)).count());
}

TEST_F(ServiceHostTest, FaultsHitTheirPathAndActionAsOftenAsTold) {
  struct Case {
    std::string name;
    FaultRule rule;
    int status;        // of the faulted exchange; 0 when it fails without one
    std::string body;  // expected body of the faulted exchange, when checked
  };
  // A rule lists its path, action, kind, status, delay and uses in that order. An empty action
  // matches any action, and a rule that gives no uses is spent after one. A cut in mid-body still
  // has status 200, because the status line arrives before the connection breaks.
  const std::vector<Case> cases = {
      {"status", {"/Discover", "Discover", FaultKind::Status, 503}, 503, ""},
      {"status without a body", {"/Discover", "Discover", FaultKind::Status, 204}, 204, ""},
      {"delay", {"/Discover", "", FaultKind::Delay, 0, std::chrono::milliseconds(300)}, 200, ""},
      {"not json", {"/Discover", "", FaultKind::NotJson}, 200, "<html>this is not JSON</html>"},
      {"json array", {"/Discover", "", FaultKind::JsonArray}, 200, "[1,2,3]"},
      {"close before reply", {"/Discover", "", FaultKind::CloseBeforeReply}, 0, ""},
      {"close mid-body", {"/Discover", "", FaultKind::CloseMidBody}, 200, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bed.Host().Faults().Add(c.rule);
    const auto faulted = Get(kDiscover);
    EXPECT_EQ(faulted.StatusCode, c.status);
    if (!c.body.empty()) {
      EXPECT_EQ(faulted.Text(), c.body);
    }
    // Only the two kinds that break the connection count as errors to the client. A 503 or a body
    // that is not JSON is a complete exchange, so HasError stays false for them.
    const bool cut = c.rule.Kind == FaultKind::CloseBeforeReply || c.rule.Kind == FaultKind::CloseMidBody;
    EXPECT_EQ(faulted.HasError(), cut);
    // Besides showing that the rule is spent, this checks that the client recovers and gets a
    // whole reply after a cut connection.
    const auto next = Get(kDiscover);
    EXPECT_EQ(next.StatusCode, 200) << "a rule of one use is spent";
    EXPECT_FALSE(next.HasError());
  }

  // Garbled bodies derived from the real reply.
  bed.Host().Faults().Add({"/Discover", "", FaultKind::UnknownKey});
  // The parse throws on malformed text, so this also shows that the body is still valid JSON with
  // a key added.
  EXPECT_TRUE(nlohmann::json::parse(Get(kDiscover).Text()).contains("unknownKey"));
  bed.Host().Faults().Add({"/Discover", "", FaultKind::Truncated});
  // With exceptions turned off, a failed parse gives a discarded value, which is what a truncated
  // body should produce.
  EXPECT_TRUE(nlohmann::json::parse(Get(kDiscover).Text(), nullptr, false).is_discarded());

  // Counts, and a rule of another action or path leaves this one alone.
  bed.Host().Faults().Add({"/Discover", "Discover", FaultKind::Status, 500, {}, 2});
  bed.Host().Faults().Add({"/Discover", "OtherAction", FaultKind::Status, 418, {}, FaultRule::Always});
  bed.Host().Faults().Add({"/Trace", "", FaultKind::Status, 418, {}, FaultRule::Always});
  EXPECT_EQ(Get(kDiscover).StatusCode, 500);
  EXPECT_EQ(Get(kDiscover).StatusCode, 500);
  EXPECT_EQ(Get(kDiscover).StatusCode, 200);
  EXPECT_EQ(Get("/Trace?Action=Trace", "POST", "{}").StatusCode, 418);
  EXPECT_EQ(Get("/Trace?Action=Trace", "POST", "{}").StatusCode, 418);
  // The 418 rule for "/Trace" has no last use, so without this it would go on answering the
  // requests below.
  bed.Host().Faults().Clear();
  EXPECT_EQ(Get("/Trace?Action=Trace", "POST", "{}").StatusCode, 200);

  // A rule naming one action of a family is not taken by the family's others.
  bed.Host().Faults().Add(
      {.Path = "/Trace", .Action = "Trace", .Kind = FaultKind::Status, .Status = 418, .FamilyAction = "Step"});
  // Neither another family action nor a missing one matches, and neither miss uses up the rule:
  // its single use is still there for the third request.
  EXPECT_EQ(Get("/Trace?Action=Trace&TraceAction=Other", "POST", "{}").StatusCode, 200);
  EXPECT_EQ(Get("/Trace?Action=Trace", "POST", "{}").StatusCode, 200);
  EXPECT_EQ(Get("/Trace?Action=Trace&TraceAction=Step", "POST", "{}").StatusCode, 418);
}

// A random share faults about that share of the takes no rule matches, the
// same ones for the same seed, and never stalls; a rule still wins.
TEST(FaultRulesTest, ARandomShareFaultsThatShareRepeatablyAndRulesComeFirst) {
  // Each call starts with fresh rules, so nothing carries over between runs. A take without a
  // fault is recorded as -1, which lets two runs be compared by kind as well as by position.
  auto draws = [](std::uint64_t seed) {
    FaultRules rules;
    rules.SetRandomShare(0.25, seed);
    std::vector<int> kinds;
    for (int take = 0; take < 2000; ++take) {
      const auto fault = rules.Take("/SocialCompressed", "GetMatches");
      kinds.push_back(fault ? static_cast<int>(fault->Kind) : -1);
      if (fault) {
        // A stall would hold its request until the client gave up, so a random share must not deal
        // one out.
        EXPECT_NE(fault->Kind, FaultKind::Stall);
      }
    }
    return kinds;
  };
  const auto first = draws(7);
  EXPECT_EQ(first, draws(7));
  EXPECT_NE(first, draws(8));
  const auto faulted = std::count_if(first.begin(), first.end(), [](int kind) { return kind >= 0; });
  // A quarter of 2000 takes is 500, with a standard deviation of about 19, so the bounds lie some
  // five deviations away. The seed is fixed, so the count is the same on every run.
  EXPECT_GT(faulted, 400);
  EXPECT_LT(faulted, 600);

  FaultRules rules;
  // A share of 1 faults every take that no rule claims, which makes the steps below certain rather
  // than likely.
  rules.SetRandomShare(1, 1);
  rules.Add({"/Discover", "", FaultKind::JsonArray});
  // The explicit rule wins although the share would also fault this take. It has one use, so the
  // next take falls through to the share.
  EXPECT_EQ(rules.Take("/Discover", "Discover")->Kind, FaultKind::JsonArray);
  EXPECT_TRUE(rules.Take("/Discover", "Discover").has_value());
  // Pausing keeps the share, so resuming brings the faults back without setting it again. Setting
  // the share to 0 is what ends it.
  rules.PauseRandomShare(true);
  EXPECT_FALSE(rules.Take("/Discover", "Discover").has_value());
  rules.PauseRandomShare(false);
  EXPECT_TRUE(rules.Take("/Discover", "Discover").has_value());
  rules.SetRandomShare(0, 1);
  EXPECT_FALSE(rules.Take("/Discover", "Discover").has_value());
}

// A lost share cuts that share of the event and league requests before the services handle them, the same ones
// for the same seed, and no other request; paused with the random share while the game boots.
TEST(FaultRulesTest, ALostShareCutsEventAndLeagueRequestsAlone) {
  // Records only whether each take was cut, since a lost request has a single kind, which is
  // checked on the way.
  auto cuts = [](std::uint64_t seed, const std::string& action) {
    FaultRules rules;
    rules.SetLostShare(0.25, seed);
    std::vector<bool> cut;
    for (int take = 0; take < 2000; ++take) {
      const auto fault = rules.Take("/Social", action);
      if (fault) {
        EXPECT_EQ(fault->Kind, FaultKind::CloseBeforeReply);
      }
      cut.push_back(fault.has_value());
    }
    return cut;
  };
  for (const char* action : {"Event", "League"}) {
    const auto first = cuts(7, action);
    EXPECT_EQ(first, cuts(7, action));
    EXPECT_NE(first, cuts(8, action));
    const auto counted = std::count(first.begin(), first.end(), true);
    EXPECT_GT(counted, 400) << action;
    EXPECT_LT(counted, 600) << action;
  }
  // Same share, seed and path as above; only the action differs, and none of its 2000 takes is
  // cut.
  const auto others = cuts(7, "GetMatches");
  EXPECT_EQ(std::count(others.begin(), others.end(), true), 0);

  FaultRules rules;
  // With a share of 1, the pause alone can explain the take that goes through, and once it is
  // lifted the next one is cut.
  rules.SetLostShare(1, 1);
  rules.PauseRandomShare(true);
  EXPECT_FALSE(rules.Take("/Social", "Event").has_value());
  rules.PauseRandomShare(false);
  EXPECT_EQ(rules.Take("/Social", "Event")->Kind, FaultKind::CloseBeforeReply);
}

// Whether a request faults follows from its own path, action and count, so
// requests that race it on other connections, in either order, change nothing.
TEST(FaultRulesTest, ARandomShareFaultsARequestWhateverTheOtherRequestsBesideIt) {
  auto draws = [](int othersBetween) {
    FaultRules rules;
    rules.SetRandomShare(0.3, 11);
    std::vector<int> kinds;
    for (int take = 0; take < 200; ++take) {
      // These takes are interleaved on purpose and their results dropped. If all requests drew
      // from one shared sequence, each of them would shift the draws that follow and change the
      // recorded kinds.
      for (int other = 0; other < othersBetween; ++other) rules.Take("/Blob/", "Get");
      const auto fault = rules.Take("/SocialCompressed", "GetMatches");
      kinds.push_back(fault ? static_cast<int>(fault->Kind) : -1);
    }
    return kinds;
  };
  // The run without neighbours is the reference; one or three other takes before each request must
  // leave all 200 results as they were.
  const auto alone = draws(0);
  EXPECT_EQ(alone, draws(1));
  EXPECT_EQ(alone, draws(3));
}

// A rule's path that ends in "/" covers the paths under it, and no other.
TEST(FaultRulesTest, APathEndingInASlashMatchesEveryPathUnderIt) {
  struct Case {
    const char* rulePath;
    const char* path;
    bool matches;
  };
  // The trailing slash decides: "/Blob/" covers itself and what lies below it, but not "/Blob" or
  // "/Blobs/x". Without the slash a path matches only itself, so "/Discover" leaves
  // "/DiscoverMore" alone.
  const std::vector<Case> cases = {
      {"/Blob/", "/Blob/players/7/save", true},
      {"/Blob/", "/Blob/", true},
      {"/Blob/", "/Blob", false},
      {"/Blob/", "/Blobs/x", false},
      {"/Blob", "/Blob/x", false},
      {"/Assets/", "/Assets/local/android/GameData-1-android.bin", true},
      {"/Discover", "/Discover", true},
      {"/Discover", "/DiscoverMore", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rulePath) + " on " + c.path);
    // New rules for each case, so a rule from an earlier row cannot answer for this one.
    FaultRules rules;
    rules.Add({c.rulePath, "", FaultKind::NotJson, 200, {}, FaultRule::Always});
    EXPECT_EQ(rules.Take(c.path, "Get").has_value(), c.matches);
  }
}

// A test sees a request reach the host by its rule being used up; a rule for every request stays.
TEST(FaultRulesTest, TheRulesLeftDropARuleOnceItsLastUseIsTaken) {
  FaultRules rules;
  rules.Add({"/SocialCompressed", "Event", FaultKind::Delay, 200, {}, 2});
  rules.Add({"/Trace", "", FaultKind::Status, 418, {}, FaultRule::Always});
  // Counts rules, not uses: the first rule has two uses but counts once. It still counts after its
  // first take and drops out with the second, going from 2 to 1.
  EXPECT_EQ(rules.RulesLeft(), 2U);
  ASSERT_TRUE(rules.Take("/SocialCompressed", "Event").has_value());
  EXPECT_EQ(rules.RulesLeft(), 2U);
  ASSERT_TRUE(rules.Take("/SocialCompressed", "Event").has_value());
  EXPECT_EQ(rules.RulesLeft(), 1U);
  ASSERT_TRUE(rules.Take("/Trace", "Post").has_value());
  EXPECT_EQ(rules.RulesLeft(), 1U);
}

// A stalled request counts as held on purpose until its client gives up on it.
TEST_F(ServiceHostTest, AStalledRequestEndsByTheClientsStallTimeOutAndStopDoesNotWaitForIt) {
  // Shortened from 15 seconds, because the first request below ends only when this time-out
  // passes.
  Trusting(std::chrono::seconds(1));
  bed.Host().Faults().Add({"/Discover", "", FaultKind::Stall});
  const auto stalled = Get(kDiscover);
  EXPECT_TRUE(stalled.HasError());
  EXPECT_EQ(stalled.StatusCode, 0);
  // The host notices on its own thread that the client has left, so the count may fall a little
  // after the client's error. Waiting for zero keeps the first stall from being mistaken for the
  // second one below.
  Engine::PumpUntil(loop, [&] { return bed.Host().HeldOnPurpose() == 0; });
  bed.Host().Faults().Add({"/Discover", "", FaultKind::Stall});
  Engine::HttpRequest request;
  request.Url = bed.Host().BaseUrl() + kDiscover;
  auto pending = client.Send(request);
  // Both conditions are needed to know that the second request has arrived and is being held.
  // Stopping earlier could close the connection before the stall began, and the test would show
  // nothing.
  Engine::PumpUntil(loop, [&] { return bed.Host().RecordedRequests().size() >= 2 && bed.Host().HeldOnPurpose() == 1; });
  bed.Host().Stop();  // returns although a connection is stalled
  // The send still finishes, with an error, after its host has stopped.
  EXPECT_TRUE(Engine::AwaitNetwork(loop, pending).HasError());
}

TEST_F(ServiceHostTest, TheContentHostServesManifestsAndPacksOfListedVersions) {
  // File names spell the version "1.0.000", while the manifest itself says "1.0.0". The body is a
  // serialized protobuf message, not JSON.
  const auto manifest = Get("/Manifests/local/manifest-android-1.0.000.bytes");
  ASSERT_EQ(manifest.StatusCode, 200);
  game::AssetManifest parsed;
  ASSERT_TRUE(parsed.ParseFromString(manifest.Text()));
  EXPECT_EQ(parsed.version(), "1.0.0");
  EXPECT_EQ(parsed.contents().at("Data/GameData.bin").version(), "1.0.0");

  const auto pack = Get("/Assets/local/android/GameData-1.0.000-android.bin");
  EXPECT_EQ(pack.StatusCode, 200);
  EXPECT_EQ(pack.Text(), LocalServicesTestBed::PackBytes);

  // In turn: a manifest and a pack of a version that is not listed, a listed version under another
  // environment's name, and an asset path that names no pack.
  for (const std::string path :
       {"/Manifests/local/manifest-android-9.9.009.bytes", "/Assets/local/android/GameData-9.9.009-android.bin",
        "/Manifests/prod/manifest-android-1.0.000.bytes", "/Assets/local/other"}) {
    EXPECT_EQ(Get(path).StatusCode, 404) << path;
  }
}

TEST_F(ServiceHostTest, APictureTheSeedsNameComesFromThisHostWhichDrawsIt) {
  bed.WriteSeed("discovery.json",
                R"({"xPromosConfiguration": "[{\"SplashImage\": \"https://{contentHost}/Pictures/splash_01.png\"}]"})");
  const auto discovered = Get(kDiscover + "&IncludeXPromos=true");
  Services::Discovery::ServiceDiscoveryResponse reply;
  ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(discovered.Text(), &reply).ok()) << discovered.Text();
  const std::string address = "https://127.0.0.1:" + std::to_string(bed.Host().Port()) + "/Pictures/splash_01.png";
  // Compared as text, so the space after the colon must survive too: the address is substituted
  // and nothing else is rewritten.
  EXPECT_EQ(reply.x_promos_configuration(), "[{\"SplashImage\": \"" + address + "\"}]");

  const auto picture = Get("/Pictures/splash_01.png");
  ASSERT_EQ(picture.StatusCode, 200);
  const std::string bytes = picture.Text();
  // The span only points into the string, so the bytes have to stay alive while they are decoded.
  const auto decoded =
      Engine::Texture::Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_NE(decoded, nullptr) << "a PNG";
  EXPECT_EQ(decoded->Width(), ContentRoute::PictureWidth);
  EXPECT_EQ(decoded->Height(), ContentRoute::PictureHeight);
  // A capital letter, a step up out of the directory and another extension are each answered with
  // 404 instead of a drawn picture.
  for (const std::string path : {"/Pictures/Splash.png", "/Pictures/../splash.png", "/Pictures/splash.jpg"}) {
    EXPECT_EQ(Get(path).StatusCode, 404) << path;
  }
}

TEST_F(ServiceHostTest, TheRequestLogKeepsNoCredentialsTokensPasswordsOrBodies) {
  // Each planted value contains the word SECRET, in the query as well as in the bodies, so one
  // search at the end finds any of them.
  EXPECT_EQ(Get("/Trace?Action=Trace&UserSessionToken=tok-SECRET1&Password=pw-SECRET2", "POST", R"({"body":"SECRET3"})")
                .StatusCode,
            200);
  EXPECT_EQ(Get("/Analytics?Action=StatsBatch", "POST",
                R"({"GameSessionToken":"gt-SECRET4","UserSessionToken":"ut-SECRET5","AppId":1,"DeviceId":"d",)"
                R"("Platform":"android","AppVersion":"1.0.000"})")
                .StatusCode,
            200);
  const auto requests = bed.Host().RecordedRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Method, "POST");
  EXPECT_EQ(requests[0].Path, "/Trace");
  EXPECT_EQ(requests[0].Action, "Trace");
  // The names of the query parameters are kept in the order they were sent, without their values.
  EXPECT_EQ(requests[0].QueryKeys, (std::vector<std::string>{"Action", "UserSessionToken", "Password"}));
  EXPECT_EQ(requests[0].Status, 200);
  EXPECT_EQ(requests[1].Path, "/Analytics");
  // Stopping waits for the connection threads, so no request is still being handled while the
  // files are read.
  bed.Host().Stop();
  const auto data = bed.Host().CaFile().parent_path();
  // Looks through the files of the data directory rather than the request log alone, so a value
  // that leaked into a key file or beside the store would be found as well.
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    EXPECT_EQ(ReadFile(entry.path()).find("SECRET"), std::string::npos) << entry.path();
  }
}

TEST(ServiceHostControlTest, TheControlPortIsOffUnlessAskedForAndDrivesFaultsClockAndLog) {
  Engine::TestLoop loop;
  LocalServicesTestBed off;
  EXPECT_EQ(off.Host().ControlPort(), 0);

  LocalServicesTestBed bed(LocalServicesTestBed::Control::On);
  ASSERT_NE(bed.Host().ControlPort(), 0);
  Engine::HttpClient client;
  Engine::HttpClientSettings settings;
  settings.CertificateAuthorityFile = bed.Host().CaFile().string();
  client.SetSettings(settings);
  // Takes a whole address rather than a path, because this test talks to both the service port and
  // the control port.
  auto send = [&](std::string method, std::string url, std::string body = "") {
    Engine::HttpRequest request;
    request.Method = std::move(method);
    request.Url = std::move(url);
    request.Body.assign(body.begin(), body.end());
    request.UploadContentType = "application/json";
    return Engine::AwaitNetwork(loop, client.Send(request));
  };
  const std::string control = "https://127.0.0.1:" + std::to_string(bed.Host().ControlPort());
  EXPECT_EQ(
      send("POST", control + "/Control/Faults", R"({"path":"/Discover","kind":"status","status":502})").StatusCode,
      200);
  // An unknown kind is refused and adds no rule: the discoveries below get one 502 from the valid
  // rule and then 200.
  EXPECT_EQ(send("POST", control + "/Control/Faults", R"({"path":"/Discover","kind":"no such kind"})").StatusCode, 400);
  EXPECT_EQ(send("POST", control + "/Control/Clock", R"({"offsetNanos":5000000000})").StatusCode, 200);
  // Read straight from the store, so it shows that the posted 5000000000 nanoseconds arrived as
  // five seconds.
  EXPECT_EQ(bed.Host().Store().ClockOffset(), std::chrono::seconds(5));
  EXPECT_EQ(send("GET", bed.Host().BaseUrl() + kDiscover).StatusCode, 502);
  EXPECT_EQ(send("GET", bed.Host().BaseUrl() + kDiscover).StatusCode, 200);

  const auto log = nlohmann::json::parse(send("GET", control + "/Control/Requests").Text());
  // Only the two discoveries are listed, although three control posts came before them and this
  // very read is a control request too.
  ASSERT_EQ(log.size(), 2u) << "control exchanges are not in the log";
  EXPECT_EQ(log[0]["path"], "/Discover");
  EXPECT_EQ(log[0]["status"], 502);
  EXPECT_EQ(log[1]["queryKeys"], nlohmann::json::array({"Action", "AppId"}));
  // The control paths are not on the service port.
  EXPECT_EQ(send("GET", bed.Host().BaseUrl() + "/Control/Requests").StatusCode, 404);
}

// A host started again on its data (a walk booted again after a kill) hands
// its ids the starts its data counted, so it draws none of an earlier start's.
TEST(ServiceHostIdsTest, EachStartOnTheDataDrawsTheIdsOfItsOwnStartCount) {
  // The host is made but not started here: its ids are settled on construction, so no port is
  // opened. Fixing the seed leaves the start count as the only thing that changes the ids.
  const Common::TempDirectory directory;
  ServiceHost::Options options;
  options.DataDirectory = directory / "data";
  options.SeedsDirectory = directory / "seeds";
  std::filesystem::copy(VEVIDU_SERVICE_SEEDS, options.SeedsDirectory, std::filesystem::copy_options::recursive);
  options.ContentPack = directory / "GameData.bin";
  options.IdSeed = 7;
  // Each host is destroyed at the end of its turn, before the next one opens the same data. The
  // first start on new data counts as 0, so the three hosts should match counts 0, 1 and 2.
  for (std::uint64_t start = 0; start < 3; ++start) {
    ServiceHost host(options);
    // Freshly made, so its first "match" id is compared with the first one the host draws.
    ServiceIds expected(7, start);
    EXPECT_EQ(host.Ids().Uuid("match"), expected.Uuid("match")) << "start " << start;
  }
}

TEST(ServiceStoreTest, MigrationsRunOnceAndStateSurvivesAReopen) {
  Common::TempDirectory directory;
  const auto file = directory / "store.sqlite";
  {
    // The inner scope closes the store before the file is opened again, so what is checked
    // afterwards can only have come from the disk.
    ServiceStore store(file);
    EXPECT_EQ(store.SchemaVersion(), 2);
    store.Record({0, "GET", "/Discover", "Discover", {"Action"}, 200});
    store.SetClockOffset(std::chrono::seconds(-5));
    // Returns the number of starts before this one and then counts it, which gives 0 here and 1
    // and 2 after the reopening.
    EXPECT_EQ(store.CountStart(), 0);
  }
  ServiceStore reopened(file);
  EXPECT_EQ(reopened.CountStart(), 1) << "the starts on a store survive its reopening";
  EXPECT_EQ(reopened.CountStart(), 2);
  EXPECT_EQ(reopened.SchemaVersion(), 2);
  ASSERT_EQ(reopened.Requests().size(), 1u);
  EXPECT_EQ(reopened.ClockOffset(), std::chrono::seconds(-5));
  reopened.ClearRequests();
  EXPECT_TRUE(reopened.Requests().empty());
}

}  // namespace
}  // namespace Vevidu::Tools::LocalServices
