/*
 * Checks the static helpers that apply what discovery replied, each fed a hand-made payload, map
 * or message, so no action object, start-up context or request is needed. The results are read
 * where the rest of the game would read them: the trace mode and country code in GameState, the ad
 * switch in GameConstants and the analytics manager, the place in the environment. Much of that
 * state is shared by the whole process, so a test puts the hub in a known condition before it
 * calls a helper. Bad payloads are judged by the logged error lines, as the helper must not throw.
 */
#include "app/core/ServiceDiscoveryDependencyAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/GameConstants.h"
#include "app/environment/Environment.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "engine/core/TestLogSink.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/ConsoleAnalyticsProvider.h"
#include "features/analytics/UserPercentageAnalyticsSampler.h"

namespace Vevidu::Game {
namespace {

TEST(ServiceDiscoveryPayloadTest, TheInstrumentationPayloadSetsTheTraceModeAndNeverFails) {
  struct Case {
    std::string payload;
    std::int32_t traceMode;
    std::string errorHas;  // empty: no error
  };
  // The first four rows hold a trace object and so overwrite the mode: only a boolean true gives
  // 1, while a missing flag or the string "yes" gives 0 without an error. The last row is valid
  // JSON, but this test installs no analytics manager, and that is logged as an error too.
  const std::vector<Case> cases = {
      {R"({"Trace":{"Enabled":true}})", 1, ""},
      {R"({"Trace":{"Enabled":false}})", 0, ""},
      {R"({"Trace":{}})", 0, ""},
      {R"({"Trace":{"Enabled":"yes"}})", 0, ""},
      // No trace object leaves the mode as it was.
      {R"({"Logs":{"Level":"Info"}})", 7, ""},
      {R"([{"Trace":{"Enabled":true}}])", 7, "Failed to parse instrumentation payload, was not a dictionary"},
      {R"({"Trace":)", 7, "Failed to parse instrumentation payload "},
      {R"({"Analytics":{}})", 7, "ServiceLocator.Analytics was null"},
  };
  // The log sink is made anew for each row, so the count of errors below belongs to that payload
  // alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payload);
    HubScope hubs;
    Engine::TestLogSink log;
    // 7 is neither of the values a trace object can set in these rows (0 or 1), so finding 7
    // afterwards proves that the mode was not touched.
    GameState::SetTraceMode(7);
    ServiceDiscoveryDependencyAction::LoadInstrumentationPayload(c.payload);
    EXPECT_EQ(GameState::TraceMode(), c.traceMode);
    const auto errors = log.MessagesAt(Engine::LogLevel::Error);
    if (c.errorHas.empty()) {
      EXPECT_TRUE(errors.empty());
    } else {
      // Fatal, because the next line reads errors[0]. Only a part of the text is compared: for the
      // cut payload that part ends in a space, which tells its line from the array's, where a
      // comma follows "payload".
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.errorHas), std::string::npos) << errors[0];
    }
  }
}

// The analytics object goes to the installed manager, which hands each back
// end its own section; a country modifier that is no number ends the load
// with the parse error line.
TEST(ServiceDiscoveryPayloadTest, TheAnalyticsSettingsReachTheInstalledManager) {
  HubScope hubs;
  Engine::TestLogSink log;
  AnalyticsManager manager({});
  auto console = std::make_unique<ConsoleAnalyticsProvider>();
  // Taken before the move below empties console; the test reads the recorded lines through it, so
  // it is good only while the provider lives.
  const ConsoleAnalyticsProvider* lines = console.get();
  manager.AddProvider(std::move(console), std::make_unique<UserPercentageAnalyticsSampler>(4321));
  ServiceLocator::SetAnalytics(&manager);

  // The manager was given no provider but the console, so the second section has no taker here;
  // the error check below shows that this is not a failure.
  ServiceDiscoveryDependencyAction::LoadInstrumentationPayload(
      R"({"Analytics": {"Console": {"Enabled": false}, "Amplitude": {"BaseSampleRate": 0}}})");
  manager.Count(StatsAction::game_started, {});
  EXPECT_TRUE(lines->RecentEntries().empty()) << "its own section turned it off";
  EXPECT_TRUE(log.MessagesAt(Engine::LogLevel::Error).empty());

  // The same sink is still in use, but it held no errors up to here, so the single one expected
  // below comes from this load.
  ServiceDiscoveryDependencyAction::LoadInstrumentationPayload(
      R"({"Analytics": {"Console": {"CountryModifiers": {"DE": "half"}}}})");
  const auto errors = log.MessagesAt(Engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  // rfind with position 0 matches at the very start or not at all, which makes this a prefix
  // check; the rest of the line is left open.
  EXPECT_EQ(errors[0].rfind("Failed to parse instrumentation payload ", 0), 0u) << errors[0];
}

// For "off" and "on" the default passed is the opposite of the stored word, so the result can only
// come from parsing. For "word" and "missing" the default itself must come back.
TEST(ServiceDiscoveryPayloadTest, SafeParseBoolReadsTrueAndFalseInAnyCase) {
  google::protobuf::Map<std::string, std::string> extra;
  extra["off"] = "FaLsE";
  extra["on"] = "TRUE";
  extra["word"] = "no";
  extra["empty"] = "";
  EXPECT_FALSE(ServiceDiscoveryDependencyAction::SafeParseBool(extra, "off", true));
  EXPECT_TRUE(ServiceDiscoveryDependencyAction::SafeParseBool(extra, "on", false));
  EXPECT_TRUE(ServiceDiscoveryDependencyAction::SafeParseBool(extra, "word", true));
  EXPECT_FALSE(ServiceDiscoveryDependencyAction::SafeParseBool(extra, "empty", false));
  EXPECT_TRUE(ServiceDiscoveryDependencyAction::SafeParseBool(extra, "missing", true));
}

// The service can switch ads off: the ad step that runs after discovery reads
// the constant, the analytics made before it are told.
TEST(ServiceDiscoveryPayloadTest, TheServicesAdsSwitchReachesTheAdStepAndTheAnalytics) {
  struct Case {
    const char* name;
    std::optional<std::string> value;
    bool enabled;
  };
  // One manager and one global constant serve all rows, so "on" after two rows of off also shows
  // that the switch can be turned back on. The value "off" is not a word the parser knows and
  // leaves ads enabled.
  const Case cases[] = {
      {"off", "false", false},        {"off in capitals", "FALSE", false}, {"on", "true", true},
      {"not a boolean", "off", true}, {"missing", std::nullopt, true},
  };
  HubScope hubs;
  AnalyticsManager manager({});
  ServiceLocator::SetAnalytics(&manager);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    google::protobuf::Map<std::string, std::string> extra;
    // Without a value the key is not added at all, which is a different case from a key with
    // unusable text.
    if (c.value) extra["adsEnabled"] = *c.value;
    ServiceDiscoveryDependencyAction::ApplyAdsSwitch(extra);
    EXPECT_EQ(GameConstants::AreAdsEnabled, c.enabled);
    EXPECT_EQ(manager.AreAdsEnabled(), c.enabled);
  }
}

// The log form reads the place from the environment: a reply with geo data
// puts its address, country name and city there, one without takes them away.
TEST(ServiceDiscoveryPayloadTest, TheGeoDataReachesTheEnvironmentAndTheCountryCode) {
  HubScope hubs;
  auto environment = Shell::Environment::Load("version=1.2.3\n", {});
  Services::Discovery::GeoIpInformation geo;
  geo.set_ip("203.0.113.7");
  // The raw field lists two addresses; the environment is expected to show the single one from the
  // ip field.
  geo.set_ip_raw("203.0.113.7, 10.0.0.1");
  geo.set_country("France");
  geo.set_country_iso("FR");
  geo.set_city("Lyon");
  ServiceDiscoveryDependencyAction::ApplyGeoIp(&geo, environment);
  ASSERT_TRUE(environment.Geo.has_value());
  EXPECT_EQ(environment.Geo->Ip, "203.0.113.7");
  EXPECT_EQ(environment.Geo->Country, "France");
  EXPECT_EQ(environment.Geo->City, "Lyon");
  // The two readers get different forms of the country: the environment the name "France",
  // GameState the code "FR".
  EXPECT_EQ(GameState::GeoIpCountryIso(), std::optional<std::string>("FR"));

  // Runs on the environment and country code filled above, so empty values afterwards show that
  // they were cleared, not merely never set.
  ServiceDiscoveryDependencyAction::ApplyGeoIp(nullptr, environment);
  EXPECT_FALSE(environment.Geo.has_value());
  EXPECT_FALSE(GameState::GeoIpCountryIso().has_value());
}

}  // namespace
}  // namespace Vevidu::Game
