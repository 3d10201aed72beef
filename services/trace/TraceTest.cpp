/*
 * Drives the static `Trace` against a local test HTTP server and checks both what stays in the
 * queue and what arrives in the posts. The fixture resets the trace, the device preferences and
 * the app values around each test, because all of them outlive a single one. A test queues lines,
 * starts a post by a pump, a pause or a manual write, runs frames in `AwaitPosts` until it has
 * ended, then reads the received bodies. The colour-code test needs none of this and does without
 * the fixture.
 */
#include "services/trace/Trace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/hub/GameState.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/Clock.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/App.h"
#include "engine/device/Prefs.h"
#include "engine/net/TestHttpServer.h"

namespace Vevidu::Services::Trace {
namespace {

using nlohmann::ordered_json;

// Differs from the 77 the tests pass to `Configure`, so a body shows which of the two ids it was
// built with.
constexpr std::int64_t kBuildAppId = 4242;

class TraceTest : public ::testing::Test {
 protected:
  TraceTest() {
    // Must come before `Init`, which keeps the configuration and the dedupe set an earlier test
    // may have left.
    Trace::Reset();
    // First-session marks such as `Trace5` are stored here; a leftover one would make a player's
    // first session count as a later one.
    Engine::Prefs::Device().DeleteAll();
    Engine::App::SetPlatformName("Android");
    Engine::App::SetDeviceUniqueId("device-1");
    Engine::App::SetDevice(Engine::DeviceInfo{"Pixel Test"});
    Trace::Init(&requests, server.BaseUrl(), kBuildAppId);
  }
  // The body runs before the members are destroyed, so the static trace has let go of its pointer
  // to `requests` by the time that object goes.
  ~TraceTest() override {
    Trace::Reset();
    Engine::App::Reset();
    Engine::Prefs::Device().DeleteAll();
  }

  // Pumps frames until `count` posts have arrived and none is in flight.
  void AwaitPosts(std::size_t count) {
    // Both conditions are needed: the server can hold a request whose reply the client has not
    // handled yet, and a pump in that gap sends nothing. The count is a minimum, so a test that
    // needs an exact number checks it separately.
    Engine::PumpUntil(loop, [&] {
      loop.Frame(0);
      return server.Count() >= count && !Trace::IsPosting();
    });
  }

  // `at` throws when no such post arrived and `parse` throws on malformed JSON, so either fails
  // the test. The ordered type keeps the keys as sent, which the exact-key test compares.
  ordered_json Body(std::size_t index) const { return ordered_json::parse(server.Received().at(index).body); }

  static std::vector<std::string> Messages(const ordered_json& body) {
    std::vector<std::string> messages;
    for (const auto& entry : body["TraceEntries"]) messages.push_back(entry["Message"].get<std::string>());
    return messages;
  }

  Engine::TestLoop loop;
  Engine::TestHttpServer server;
  Common::HttpRequestManager requests;
};

TEST_F(TraceTest, APumpPostsTheQueueAsOneBatchWithTheExactKeys) {
  Trace::Log("queued before configure");
  Trace::Configure(77, 123456, "1.2.5", Trace::LogModeAlways, "meta");
  Trace::Log("a caf\xc3\xa9");
  Trace::ErrorLog("an error");
  Trace::Pump();
  AwaitPosts(1);

  const auto exchange = server.Received().at(0);
  EXPECT_EQ(exchange.method, "POST");
  EXPECT_THAT(exchange.target, ::testing::StartsWith("/Trace?Action=Trace&__cb="));
  EXPECT_EQ(exchange.body.find('\xc3'), std::string::npos) << "bodies are pure ASCII";
  EXPECT_NE(exchange.body.find("caf\\u00e9"), std::string::npos);
  const auto body = Body(0);
  std::vector<std::string> keys;
  for (const auto& [key, value] : body.items()) keys.push_back(key);
  // An ordinary batch has neither the manual write's `IsLogs` key nor one for the configured
  // metadata.
  EXPECT_EQ(keys, (std::vector<std::string>{"PlayerId", "AppId", "ColorCode", "AppVersion", "DeviceModel", "DeviceIDFA",
                                            "Platform", "TraceEntries"}));
  EXPECT_EQ(body["PlayerId"], 123456);
  EXPECT_EQ(body["AppId"], 77);
  EXPECT_EQ(body["ColorCode"], Trace::ColorCode(123456));
  EXPECT_EQ(body["AppVersion"], "1.2.5");
  EXPECT_EQ(body["DeviceModel"], "Pixel Test");
  EXPECT_EQ(body["DeviceIDFA"], "device-1");
  EXPECT_EQ(body["Platform"], "Android");
  ASSERT_EQ(body["TraceEntries"].size(), 3u);
  // Index 2 is the `ErrorLog` line: the line queued before `Configure` kept its place at index 0.
  const auto& entry = body["TraceEntries"][2];
  std::vector<std::string> entryKeys;
  for (const auto& [key, value] : entry.items()) entryKeys.push_back(key);
  EXPECT_EQ(entryKeys, (std::vector<std::string>{"Message", "TimeSinceAppStart", "DedicatedChannel"}));
  EXPECT_EQ(entry["DedicatedChannel"], true);
  EXPECT_EQ(body["TraceEntries"][0]["DedicatedChannel"], false);
  EXPECT_TRUE(Trace::Queue().empty());
}

TEST_F(TraceTest, OnePostIsInFlightAtATime) {
  Trace::Configure(77, 1, "1.0.0", Trace::LogModeAlways, "");
  Trace::Log("first");
  Trace::Pump();
  Trace::Log("second");
  Trace::Pump();  // the first post has not ended: nothing more goes out
  AwaitPosts(1);
  EXPECT_EQ(server.Count(), 1u);
  // "second" stayed queued through the refused pump, so this one has it to send.
  Trace::Pump();
  AwaitPosts(2);
  EXPECT_EQ(Messages(Body(0)), std::vector<std::string>{"first"});
  EXPECT_EQ(Messages(Body(1)), std::vector<std::string>{"second"});
}

TEST_F(TraceTest, TheLogModeDecidesWhatIsQueuedAndPumped) {
  Trace::Configure(77, 1, "1.0.0", Trace::LogModeNone, "");
  Trace::Log("ignored");
  Trace::ErrorLog("kept");
  Trace::Pump();
  Trace::FlushImmediate();
  // A post that must not happen cannot be awaited, so a fixed number of frames gives one the
  // chance to show up.
  for (int i = 0; i < 20; ++i) loop.Frame(0);
  EXPECT_EQ(server.Count(), 0u);
  ASSERT_EQ(Trace::Queue().size(), 1u);
  EXPECT_EQ(Trace::Queue()[0].Message, "kept");
  EXPECT_TRUE(Trace::Queue()[0].DedicatedChannel);
}

TEST_F(TraceTest, TheEchoSeesEveryBreadcrumbWhetherOrNotTheSessionIsTraced) {
  std::vector<std::string> echoed;
  // The callback refers to a local, so the trace must drop it before this test returns; the
  // `Reset` below does so.
  Trace::SetEcho([&echoed](std::string_view message, float) { echoed.emplace_back(message); });
  Trace::Log("before configure");
  Trace::Configure(77, 1, "1.0.0", Trace::LogModeNone, "");
  Trace::Log("not traced");
  Trace::ErrorLog("an error line");
  EXPECT_EQ(echoed, (std::vector<std::string>{"before configure", "not traced"})) << "only the breadcrumbs";
  Trace::Reset();
  Trace::Log("after a reset");
  EXPECT_EQ(echoed.size(), 2U) << "a reset drops the echo";
}

TEST_F(TraceTest, FirstSessionOnlyIsKeyedByPlayer) {
  struct Case {
    std::int64_t playerId;
    bool logging;
  };
  // The order matters: 5 is traced and marked, 5 again finds its mark, 6 has a mark of its own,
  // and the last 5 shows that 6 did not clear the first one.
  const std::vector<Case> cases = {{5, true}, {5, false}, {6, true}, {5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.playerId);
    Trace::Configure(77, c.playerId, "1.0.0", Trace::LogModeFirstSessionOnly, "");
    EXPECT_EQ(Trace::IsLogging(), c.logging);
  }
  EXPECT_EQ(Engine::Prefs::Device().GetInt("Trace5"), 1);
  EXPECT_EQ(Engine::Prefs::Device().GetInt("Trace6"), 1);
  // Player 5 is already marked, but this mode logs regardless.
  Trace::Configure(77, 5, "1.0.0", Trace::LogModeAlways, "");
  EXPECT_TRUE(Trace::IsLogging());
}

TEST_F(TraceTest, DedupeQueuesATextOncePerRun) {
  Trace::Log("screen", true);
  Trace::Log("screen", true);
  Trace::Log("other text", true, std::string("screen"));
  Trace::Log("screen");
  Trace::Log("screen");
  // The three are the first "screen" and the two plain calls, which ignore the dedupe set. "other
  // text" is left out because its key, "screen", is already taken.
  EXPECT_EQ(Trace::Queue().size(), 3u);
}

TEST_F(TraceTest, ALongPauseStopsTracing) {
  struct Case {
    std::string name;
    std::optional<double> pausedSeconds;  // none: a resume without a pause
    bool logging;
    std::string line;
  };
  // The limit itself still counts as short, and the seconds are printed with one decimal, so 12.34
  // gives 12.3. A resume with no recorded pause ends tracing just as an overlong one does.
  const std::vector<Case> cases = {
      {"short", 12.34, true, "Application Resumed After Being Paused - 12.3s"},
      {"exactly the limit", 600.0, true, "Application Resumed After Being Paused - 600.0s"},
      {"past the limit", 600.1, false, ""},
      {"no pause seen", std::nullopt, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Trace::Reset();
    Trace::Init(&requests, server.BaseUrl(), kBuildAppId);
    Trace::Configure(77, 1, "1.0.0", Trace::LogModeAlways, "");
    if (c.pausedSeconds) {
      Trace::HandleApplicationPause(true);
      // Moves the clock instead of waiting, so a ten-minute pause costs no time.
      Engine::Clock::Main().AdvanceRealtime(*c.pausedSeconds);
    }
    Trace::HandleApplicationPause(false);
    EXPECT_EQ(Trace::IsLogging(), c.logging);
    const auto& queue = Trace::Queue();
    if (c.line.empty()) {
      EXPECT_TRUE(std::none_of(queue.begin(), queue.end(),
                               [](const TraceEntry& e) { return e.Message.starts_with("Application Resumed"); }));
    } else {
      ASSERT_FALSE(queue.empty());
      EXPECT_EQ(queue.back().Message, c.line);
    }
  }
  AwaitPosts(1);  // the suspends flushed
}

// Only a new configuration or the player's overrides turn tracing on again.
TEST_F(TraceTest, TheOverridesTraceModeDecidesWhetherTracingGoesOn) {
  // The fixture does not reset `GameState`, so the mode is saved here and put back at the end.
  const int before = Game::GameState::TraceMode();
  for (const int mode : {Trace::LogModeNone, Trace::LogModeFirstSessionOnly, Trace::LogModeAlways}) {
    SCOPED_TRACE(mode);
    // Configuring again turns logging back on after the previous round, so no reset is needed
    // between modes.
    Trace::Configure(77, 1, "1.0.0", Trace::LogModeAlways, "");
    Trace::HandleApplicationPause(true);
    Engine::Clock::Main().AdvanceRealtime(600.1);
    Trace::HandleApplicationPause(false);
    ASSERT_FALSE(Trace::IsLogging());
    Game::GameState::SetTraceMode(mode);
    Trace::OnOverridesLoaded();
    EXPECT_EQ(Trace::IsLogging(), mode > 0);
  }
  Game::GameState::SetTraceMode(before);
  AwaitPosts(1);  // the suspends flushed
}

// An ad that takes the screen pauses the app: the trace names the pause and
// the resume after it as the ad's, and the resume clears the mark.
TEST_F(TraceTest, APauseForAnAdIsTracedAsTheAdsStartAndEnd) {
  Trace::Configure(77, 1, "1.0.0", Trace::LogModeAlways, "");
  Game::GameState::SetIsBeginningAd(true);
  Trace::HandleApplicationPause(true);
  AwaitPosts(1);
  EXPECT_EQ(Messages(Body(0)).back(), "Ad Starting") << "flushed with the pause";
  // Well below the 600-second limit, so the resume is still traced.
  Engine::Clock::Main().AdvanceRealtime(30);
  Trace::HandleApplicationPause(false);
  EXPECT_FALSE(Game::GameState::IsBeginningAd()) << "the resume ends the ad";
  ASSERT_FALSE(Trace::Queue().empty());
  // The trailing space belongs to the text.
  EXPECT_EQ(Trace::Queue().back().Message, "Ad Finished ");
}

TEST_F(TraceTest, SuppressedSuspendSkipsThePauseAndTheNextResume) {
  Trace::Configure(77, 1, "1.0.0", Trace::LogModeAlways, "");
  Trace::SetSupressSuspend(true);
  Trace::HandleApplicationPause(true);
  Trace::HandleApplicationPause(false);
  // A resume without a recorded pause would have stopped logging, so this shows that the resume
  // was skipped as well as the pause.
  EXPECT_TRUE(Trace::IsLogging());
  EXPECT_TRUE(Trace::Queue().empty());
}

TEST_F(TraceTest, ManualWritesAreCutIntoChunks) {
  struct Case {
    std::string name;
    std::vector<std::string> lines;
    std::vector<std::size_t> chunkLengths;  // with their line breaks
  };
  const std::string k4(4000, 'x');
  // Line breaks add to a chunk's length but not to the limit. Eight lines of 4,000 make 32,000
  // units and a ninth would make 36,000, past 34,999, so two lines are left for the second chunk.
  // A line over the limit is not split: it gets a chunk of its own.
  const std::vector<Case> cases = {
      {"ten lines of 4,000", std::vector<std::string>(10, k4), {std::size_t{8} * 4001, std::size_t{2} * 4001}},
      {"a line past the limit between short ones", {"short", std::string(40000, 'y'), "tail"}, {6, 40001, 5}},
      {"exactly the limit fits", {std::string(34999, 'z')}, {35000}},
      {"nothing", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::size_t> lengths;
    for (const auto& chunk : Trace::CutIntoChunks(c.lines)) lengths.push_back(chunk.size());
    EXPECT_EQ(lengths, c.chunkLengths);
  }
  // Characters count as 16-bit units, not bytes: 20,000 two-byte letters make one unit-length of 20,000.
  std::string wide;
  for (int i = 0; i < 20000; ++i) wide += "\xc3\xa9";
  // 20,000 and 14,000 units make 34,000, which fits one chunk; counted in bytes, `wide` alone
  // would be 40,000 and pass the limit.
  EXPECT_EQ(Trace::CutIntoChunks({wide, std::string(14000, 'a')}).size(), 1u);
}

TEST_F(TraceTest, AManualWriteBeforeConfigurePostsWithTheBuildsAppIdAndNulls) {
  // Needs neither `Configure` nor a pump, since a manual write starts its own post.
  Trace::ManualWrite({"line one", "line two"});
  AwaitPosts(1);
  const auto body = Body(0);
  EXPECT_EQ(body["PlayerId"], 0);
  EXPECT_EQ(body["AppId"], kBuildAppId);
  EXPECT_TRUE(body["ColorCode"].is_null());
  EXPECT_TRUE(body["AppVersion"].is_null());
  EXPECT_TRUE(body["Platform"].is_null());
  EXPECT_EQ(body["IsLogs"], true);
  ASSERT_EQ(body["TraceEntries"].size(), 1u);
  // Both lines share one chunk and so one entry, and the last line gets its break too.
  EXPECT_EQ(body["TraceEntries"][0]["Message"], "line one\nline two\n");
  EXPECT_EQ(body["TraceEntries"][0]["TimeSinceAppStart"], 0);
}

TEST_F(TraceTest, TheQueueIsBoundedAndSaysWhenItDrops) {
  Engine::TestLogSink sink;
  // The error channel queues without a configuration, so the last five of these 10,005 calls find
  // the queue full.
  for (std::size_t i = 0; i < Trace::MaxQueuedEntries + 5; ++i) Trace::ErrorLog("e");
  EXPECT_EQ(Trace::Queue().size(), Trace::MaxQueuedEntries);
  std::size_t warnings = 0;
  // Each comparison adds 0 or 1, counting just the trace's own lines; five drops in a row must
  // give a single one.
  for (const auto& line : sink.Lines()) warnings += line.logger == "Vevidu.Services.Trace.Trace";
  EXPECT_EQ(warnings, 1u);
}

TEST(TraceColorCodeTest, TheSamePlayerAlwaysGetsTheSameSixDigits) {
  // Covers zero, a negative id and one wider than 32 bits.
  for (const std::int64_t id : {0LL, 1LL, 123456LL, 0x1234567890LL, -1LL}) {
    const auto code = Trace::ColorCode(id);
    EXPECT_EQ(code, Trace::ColorCode(id));
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(code.find_first_not_of("0123456789ABCDEF"), std::string::npos) << code;
  }
  // Only the low 32 bits seed it.
  EXPECT_EQ(Trace::ColorCode(0x100000005LL), Trace::ColorCode(5));
  // Checked for this pair alone: six hexadecimal digits give 16,777,216 codes, fewer than the
  // 32-bit seeds, so two players can share one.
  EXPECT_NE(Trace::ColorCode(5), Trace::ColorCode(6));
}

}  // namespace
}  // namespace Vevidu::Services::Trace
