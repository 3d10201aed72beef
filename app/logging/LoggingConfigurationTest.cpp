/*
 * Checks the sampling rates and the global log level, then drives the collector appender without a
 * network. The appender fixture extends the configuration fixture with a poster that records
 * bodies and a clock that reads a plain float. A test queues lines with HandleLog, moves the
 * clock, calls Update to start a flush, and answers the recorded posts to let it go on. Init is
 * not called on these appenders, so only lines handed to HandleLog reach them. Tests that make a
 * local environment current clear the pointer before that object goes away.
 */
#include "app/logging/LoggingConfigurationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/environment/Environment.h"
#include "app/logging/LogglyAppender.h"
#include "common/hub/testing/HubScope.h"
#include "engine/core/Logger.h"
#include "engine/core/TestLogSink.h"
#include "engine/core/TestLoop.h"
#include "game/player/player.pb.h"
#include "services/trace/Trace.h"

namespace Vevidu::Game {
namespace {

using Type = Engine::ConsoleMessageType;

class LoggingConfigurationTest : public ::testing::Test {
 protected:
  // The manager is used through static calls, so without the reset one test's rates would carry
  // over into the next.
  ~LoggingConfigurationTest() override { LoggingConfigurationManager::Reset(); }

  Engine::TestLoop loop;
  HubScope hubs;
};

nlohmann::ordered_json Logs(const char* text) { return nlohmann::ordered_json::parse(text); }

TEST_F(LoggingConfigurationTest, SamplersOfTheDiscoveryReplyAreReadAndOnlyAdded) {
  LoggingConfigurationManager::LoadInstrumentationSettings(Logs(R"({
    "UnstructuredSampleRate": 30, "BaseSampleRate": 50,
    "Samplers": [
      {"Logger": "A", "Rate": 10}, {"Logger": "A", "Rate": 20},
      {"Logger": "Negative", "Rate": -1}, {"Rate": 5}, {"Logger": "", "Rate": 5},
      {"Logger": "NoRate"}, "not an object", {"Logger": "Zero", "Rate": 0}]})"));
  struct Case {
    const char* logger;
    int rate;
  };
  // The base rate of 50 answers for a logger without a usable entry: Negative and NoRate fall back
  // to it, as does the unlisted Other. A appears twice and the later 20 wins. Zero is a rate in
  // its own right and must not be taken for an absent one.
  const Case loaded[] = {{"A", 20}, {"Negative", 50}, {"NoRate", 50}, {"Zero", 0}, {"Other", 50}};
  for (const auto& c : loaded) EXPECT_EQ(LoggingConfigurationManager::GetSampleRate(c.logger), c.rate) << c.logger;
  EXPECT_EQ(LoggingConfigurationManager::UnstructuredSampleRate(), 30);

  // A second reply adds without removing; missing rates take their defaults.
  LoggingConfigurationManager::LoadInstrumentationSettings(Logs(R"({"Samplers": [{"Logger": "B", "Rate": 70}]})"));
  EXPECT_EQ(LoggingConfigurationManager::GetSampleRate("A"), 20);
  EXPECT_EQ(LoggingConfigurationManager::GetSampleRate("B"), 70);
  EXPECT_EQ(LoggingConfigurationManager::GetSampleRate("Other"), 100);
  EXPECT_EQ(LoggingConfigurationManager::UnstructuredSampleRate(), 100);

  // A new start-up run forgets the per-logger rates but keeps the unstructured one.
  LoggingConfigurationManager::LoadInstrumentationSettings(Logs(R"({"UnstructuredSampleRate": 40})"));
  LoggingConfigurationManager::EarlyConfigure();
  EXPECT_EQ(LoggingConfigurationManager::GetSampleRate("A"), 100);
  EXPECT_EQ(LoggingConfigurationManager::UnstructuredSampleRate(), 40);
}

TEST_F(LoggingConfigurationTest, TheGlobalLevelFollowsTheBuildEnvironment) {
  struct Case {
    const char* envName;
    Engine::LogLevel level;
  };
  const Case cases[] = {
      {"prod", Engine::LogLevel::Error}, {"dev", Engine::LogLevel::Info}, {"local", Engine::LogLevel::Trace}};
  for (const auto& c : cases) {
    Shell::Environment::Settings settings;
    settings.EnvName = c.envName;
    auto environment = Shell::Environment::Load("version=1.0.0\n", settings);
    Shell::Environment::SetCurrent(&environment);
    LoggingConfigurationManager::EarlyConfigure();
    // The first round leaves the level at Error and the second at Info, so EarlyConfigure has to
    // lower it to Trace again before ConfigureLogging applies the environment's own level.
    EXPECT_EQ(Engine::Logger::MinimumLevel(), Engine::LogLevel::Trace) << c.envName;
    LoggingConfigurationManager::ConfigureLogging();
    EXPECT_EQ(Engine::Logger::MinimumLevel(), c.level) << c.envName;
    Shell::Environment::SetCurrent(nullptr);
  }
  // The collector appender is made once per process.
  auto* loggly = LoggingConfigurationManager::Loggly();
  ASSERT_NE(loggly, nullptr);
  LoggingConfigurationManager::ConfigureLogging();
  EXPECT_EQ(LoggingConfigurationManager::Loggly(), loggly);
  EXPECT_TRUE(Engine::Console::CapturesStackTrace(Type::Warning));
  EXPECT_FALSE(Engine::Console::CapturesStackTrace(Type::Log));
}

// An appender whose posts the test completes by hand.
class LogglyAppenderTest : public LoggingConfigurationTest {
 protected:
  // The throw comes before anything is recorded, so a refused send leaves bodies and replies as
  // they were. Otherwise each body gets a promise at the same index, and its task stays open until
  // ReplyAll fulfils that promise.
  LogglyAppenderTest()
      : loggly(
            [this](std::string body) {
              if (throwOnSend) throw std::runtime_error("no route to the collector");
              bodies.push_back(std::move(body));
              replies.emplace_back();
              return replies.back().GetTask();
            },
            [this] { return now; }) {}

  void ReplyAll() {
    // Answering one post lets the flush make the next, which adds to replies while this loop runs,
    // so the size is read again on each round. Three queued lines begin with one open reply and
    // end with three answered.
    while (replied < replies.size()) {
      replies[replied++].TrySetResult();
      loop.Pump();
    }
  }

  std::vector<std::string> bodies;
  std::vector<Engine::Promise<void>> replies;
  std::size_t replied = 0;
  bool throwOnSend = false;
  float now = 0;
  // Declared after the state its two callbacks use, so it is built after that state and destroyed
  // before it.
  LogglyAppender loggly;
  game::Player record;
};

TEST_F(LogglyAppenderTest, WhichConsoleMessagesAreQueued) {
  struct Case {
    const char* name;
    std::string message;
    Type type;
    bool hasPlayer;
    std::int64_t playerId;
    bool queued;
  };
  // Id 1234 leaves remainder 34, above 30, and is dropped; 1230 leaves exactly 30 and passes, as
  // only a greater remainder is refused. In C++ -1234 % 100 is -34, so that id passes too. The
  // last case has no current player, so its id plays no part.
  const std::vector<Case> cases = {
      {"one character", "x", Type::Error, false, 0, false},
      {"two characters of a warning", "xy", Type::Warning, false, 0, true},
      {"a plain log line", "plain", Type::Log, false, 0, false},
      {"a sink line is never sampled here", "-[Some.Logger] failed", Type::Error, true, 1234, true},
      {"a second character bracket counts as a sink line", "a[b", Type::Error, true, 1234, true},
      {"remainder 34 above rate 30", "unstructured", Type::Error, true, 1234, false},
      {"remainder 30 at rate 30", "unstructured", Type::Error, true, 1230, true},
      {"negative remainder", "unstructured", Type::Error, true, -1234, true},
      {"no current player", "unstructured", Type::Exception, false, 1234, true},
  };
  LoggingConfigurationManager::LoadInstrumentationSettings(Logs(R"({"UnstructuredSampleRate": 30})"));
  for (const auto& c : cases) {
    // A new appender for each case keeps the counts apart, so the queue holds one line or none.
    LogglyAppender appender([](std::string) { return Engine::CompletedTask(); }, [] { return 0.0F; });
    record.set_id(c.playerId);
    HubScope::StandInPlayer(nullptr, c.hasPlayer ? &record : nullptr);
    appender.HandleLog(c.message, "stack", c.type);
    EXPECT_EQ(appender.QueuedCount(), c.queued ? 1U : 0U) << c.name;
  }
}

// The player's overrides, as support sets them, on a line that did not come
// through the sink: "UnsampleLogs" lets it through the sampling, "LogsToTrace"
// sends it to the trace. A sink line was sampled and traced by the sink.
TEST_F(LogglyAppenderTest, ThePlayersOverridesUnsampleAndTraceTheLinesOutsideTheSink) {
  struct Case {
    const char* name;
    std::string message;
    bool unsample;
    bool toTrace;
    bool queued;
    bool traced;
  };
  // Id 1234 is sampled out at rate 30 unless the override is set. Sampling comes before the trace
  // step, which is why the third case expects no trace although it asks for one.
  const std::vector<Case> cases = {
      {"sampled out", "unstructured", false, false, false, false},
      {"unsampled", "unstructured", true, false, true, false},
      {"to the trace, but sampled out first", "unstructured", false, true, false, false},
      {"unsampled and to the trace", "unstructured", true, true, true, true},
      {"a sink line is not traced again", "-[Some.Logger] failed", true, true, true, false},
  };
  LoggingConfigurationManager::LoadInstrumentationSettings(Logs(R"({"UnstructuredSampleRate": 30})"));
  Shell::Environment environment = Shell::Environment::Load("version=1.0.0\n", {});
  Shell::Environment::SetCurrent(&environment);
  record.set_id(1234);
  HubScope::StandInPlayer(nullptr, &record);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Services::Trace::Trace::Reset();
    // The current environment is this same object, so the changed flags apply to the next
    // HandleLog without another SetCurrent.
    environment.UnsampleLogs = c.unsample;
    environment.LogToTraceService = c.toTrace;
    LogglyAppender appender([](std::string) { return Engine::CompletedTask(); }, [] { return 0.0F; });
    appender.HandleLog(c.message, "stack", Type::Error);
    EXPECT_EQ(appender.QueuedCount(), c.queued ? 1U : 0U);
    const auto& traced = Services::Trace::Trace::Queue();
    const bool found = std::any_of(traced.begin(), traced.end(), [&c](const Services::Trace::TraceEntry& entry) {
      return entry.Message.find(c.message + "\nstack") != std::string::npos;
    });
    EXPECT_EQ(found, c.traced);
  }
  Shell::Environment::SetCurrent(nullptr);
  Services::Trace::Trace::Reset();
}

TEST_F(LogglyAppenderTest, FlushesOncePerIntervalOneRequestAtATimeWhileNewLinesCollect) {
  for (int i = 0; i < 3; ++i) loggly.HandleLog("error " + std::to_string(i), "", Type::Error);
  // The last flush time starts at 0 and the comparison is strict: 5.0 - 0 is not greater than 5,
  // while 5.5 below is.
  now = 5.0F;
  loggly.Update();  // not more than five seconds yet
  EXPECT_TRUE(bodies.empty());
  now = 5.5F;
  loggly.Update();
  ASSERT_EQ(bodies.size(), 1U);  // the second waits for the first reply
  EXPECT_TRUE(loggly.IsFlushing());
  loggly.HandleLog("during the flush", "", Type::Warning);
  EXPECT_EQ(loggly.QueuedCount(), 1U);
  // The batch still counts three because its lines are cleared together at the end of the flush,
  // not as each one is sent.
  EXPECT_EQ(loggly.BatchCount(), 3U);
  ReplyAll();
  ReplyAll();
  // The warning stays queued, as a flush sends only the batch it began with.
  EXPECT_EQ(bodies.size(), 3U);
  EXPECT_FALSE(loggly.IsFlushing());
  EXPECT_EQ(loggly.BatchCount(), 0U);

  now = 10.0F;  // 4.5 s after the last start
  loggly.Update();
  EXPECT_EQ(bodies.size(), 3U);
  now = 10.6F;
  loggly.Update();
  ASSERT_EQ(bodies.size(), 4U);
  EXPECT_NE(bodies[3].find("Message=during%20the%20flush"), std::string::npos) << bodies[3];
  ReplyAll();
}

TEST_F(LogglyAppenderTest, ASendThatThrowsReleasesItsBatchAndTheNextFlushStillRuns) {
  Engine::TestLogSink log;
  loggly.HandleLog("first", "", Type::Error);
  loggly.HandleLog("second", "", Type::Error);
  throwOnSend = true;
  now = 6.0F;
  // The poster throws on the first line, which gives up the whole batch, so "second" is not tried
  // either.
  loggly.Update();
  loop.Pump();
  EXPECT_FALSE(loggly.IsFlushing());
  EXPECT_EQ(loggly.BatchCount(), 0U);
  EXPECT_FALSE(log.Matching("no route to the collector").empty());

  throwOnSend = false;
  loggly.HandleLog("third", "", Type::Error);
  // The failed flush counts for the interval: it began at 6.0, and 12.0 is 6 s later.
  now = 12.0F;
  loggly.Update();
  ASSERT_EQ(bodies.size(), 1U);
  EXPECT_NE(bodies[0].find("Message=third"), std::string::npos);
  ReplyAll();
}

TEST_F(LogglyAppenderTest, TheBuffersAreBoundedWhileTheCollectorNeverAnswers) {
  // With 510 lines against a bound of 500, the first 500 stay and the last 10 are counted as
  // dropped.
  for (std::size_t i = 0; i < LogglyAppender::MaxQueuedLines + 10; ++i) loggly.HandleLog("line", "", Type::Error);
  EXPECT_EQ(loggly.QueuedCount(), LogglyAppender::MaxQueuedLines);
  EXPECT_EQ(loggly.DroppedCount(), 10U);
  now = 6.0F;
  loggly.Update();  // the first post never gets a reply
  // The swap left an empty collecting buffer, so 500 of these fit while the 500 of the batch are
  // still held, 1000 lines together.
  for (std::size_t i = 0; i < LogglyAppender::MaxQueuedLines + 10; ++i) loggly.HandleLog("more", "", Type::Error);
  EXPECT_EQ(loggly.QueuedCount() + loggly.BatchCount(), 2 * LogglyAppender::MaxQueuedLines);
  EXPECT_EQ(bodies.size(), 1U);
  while (replied < replies.size()) ReplyAll();
}

TEST_F(LogglyAppenderTest, APostCarriesTheFormFieldsInOrderWithLongTextsShortened) {
  Shell::Environment::Settings settings;
  settings.EnvName = "local";
  settings.AppId = 7001;
  auto environment = Shell::Environment::Load("version=1.2.3\n", settings);
  Shell::Environment::SetCurrent(&environment);
  record.set_id(424242);
  HubScope::StandInPlayer(nullptr, &record);
  GameState::SetGeoIpCountryIso("FR");
  environment.Geo = Shell::Environment::GeoData{"203.0.113.7", "France", "Lyon"};

  const auto fields = LogglyAppender::PostBody({std::string(6000, 'm'), std::string(6000, 's'), Type::Exception});
  Shell::Environment::SetCurrent(nullptr);
  std::vector<std::string> keys;
  for (const auto& [key, value] : fields) keys.push_back(key);
  // Manifest_Version, Content_Version and Locale are not expected: they are added only when their
  // service exists and gives a non-empty value.
  const std::vector<std::string> expected = {"LEVEL",           "Message",
                                             "Stack_Trace",     "Device_Model",
                                             "AppId",           "Application_Environment",
                                             "Device_Platform", "Application_Version",
                                             "Player_Id",       "IP",
                                             "Country",         "City",
                                             "Device_IDFA"};
  EXPECT_EQ(keys, expected);
  const auto value = [&fields](const std::string& key) {
    for (const auto& [name, text] : fields)
      if (name == key) return text;
    return std::string();
  };
  EXPECT_EQ(value("LEVEL"), "Exception");
  // The dots count towards the limit: 6000 characters become 5000 with the "..." included.
  EXPECT_EQ(value("Message").size(), 5000U);
  EXPECT_TRUE(value("Message").ends_with("..."));
  // Equal head and tail pieces around the marker: at most the limit.
  EXPECT_LE(value("Stack_Trace").size(), 5000U);
  // Taking the 15 characters of "...TRUNCATED..." from 5000 leaves 4985, which two equal pieces
  // cannot fill: 2492 + 15 + 2492 is 4999.
  EXPECT_GE(value("Stack_Trace").size(), 4999U);
  EXPECT_TRUE(value("Stack_Trace").starts_with("sss"));
  EXPECT_TRUE(value("Stack_Trace").ends_with("sss"));
  EXPECT_NE(value("Stack_Trace").find("...TRUNCATED..."), std::string::npos);
  EXPECT_EQ(value("AppId"), "7001");
  EXPECT_EQ(value("Application_Version"), "1.2.003");
  EXPECT_EQ(value("Player_Id"), "424242");
  EXPECT_EQ(value("IP"), "203.0.113.7");
  EXPECT_EQ(value("Country"), "France") << "the country's name, not its code";
  EXPECT_EQ(value("City"), "Lyon");

  // Separators inside a key or value are escaped, so a bare & or = in the body can only divide
  // fields.
  EXPECT_EQ(LogglyAppender::EncodeForm({{"a b", "c&d=e"}, {"LEVEL", "Error"}}), "a%20b=c%26d%3De&LEVEL=Error");
}

// Before discovery answered (or when it sent no geo data) the form has no
// place fields at all rather than empty ones.
TEST_F(LogglyAppenderTest, APostWithoutGeoDataHasNoIpCountryOrCity) {
  Shell::Environment::Settings settings;
  settings.AppId = 7001;
  auto environment = Shell::Environment::Load("version=1.2.3\n", settings);
  Shell::Environment::SetCurrent(&environment);
  // The country code alone must not bring in a Country field; the three place fields depend on the
  // environment's Geo, which is not set here.
  GameState::SetGeoIpCountryIso("FR");
  const auto fields = LogglyAppender::PostBody({"line", "", Type::Error});
  Shell::Environment::SetCurrent(nullptr);
  for (const auto& [key, value] : fields) {
    EXPECT_NE(key, "IP");
    EXPECT_NE(key, "Country");
    EXPECT_NE(key, "City");
  }
}

TEST_F(LogglyAppenderTest, TheEndpointNeedsAHostAndATokenOfTheGuidForm) {
  struct Case {
    const char* host;
    const char* token;
    std::string url;
  };
  // Each refused token breaks the form in one way: it is empty, has 35 characters instead of 36,
  // has an underscore where the first dash belongs, or ends in a character that is not a
  // hexadecimal digit.
  const Case cases[] = {
      {"logs.example.net", "0a1b2c3d-4e5f-6789-abcd-ef0123456789",
       "https://logs.example.net/inputs/0a1b2c3d-4e5f-6789-abcd-ef0123456789/tag/pellmora/"},
      {"", "0a1b2c3d-4e5f-6789-abcd-ef0123456789", ""},
      {"logs.example.net", "", ""},
      {"logs.example.net", "0a1b2c3d-4e5f-6789-abcd-ef012345678", ""},
      {"logs.example.net", "0a1b2c3d_4e5f-6789-abcd-ef0123456789", ""},
      {"logs.example.net", "0a1b2c3d-4e5f-6789-abcd-ef012345678g", ""},
  };
  for (const auto& c : cases) {
    setenv("PELLMORA_LOGGLY_HOST", c.host, 1);
    setenv("PELLMORA_LOGGLY_TOKEN", c.token, 1);
    EXPECT_EQ(LogglyAppender::EndpointUrl(), c.url) << c.host << " " << c.token;
  }
  unsetenv("PELLMORA_LOGGLY_HOST");
  unsetenv("PELLMORA_LOGGLY_TOKEN");
}

}  // namespace
}  // namespace Vevidu::Game
