// The game's crash reporting over the crash reporter's stand-in: what the
// configuration resource switches on, the release stage, and the context a
// report carries.

#include "features/analytics/BugSnagManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/testing/HubScope.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Assets.h"
#include "features/analytics/AnalyticsManager.h"
#include "game/player/player.pb.h"
#include "platform/crash/BugSnagManager.h"
#include "player/ports/IPlayerPreferencesManager.h"

namespace Vevidu::Game {
namespace {

// Supplies a fixed, non-empty locale, so that a report's "locale" entry can be compared exactly.
class FixedLocale : public IPlayerPreferencesManager {
 public:
  std::string Locale() const override { return "fr-FR"; }
};

class BugSnagManagerTest : public ::testing::Test {
 protected:
  // The main asset registry outlives a single test; without the reset a configuration registered
  // here would switch reporting on in a later one.
  ~BugSnagManagerTest() override { Engine::Assets::Main().Reset(); }

  // Replaces the resource as a whole. No value leaves it unregistered, which differs from an empty
  // text: that registers a resource with no bytes.
  static void WriteConfiguration(const std::optional<std::string>& text) {
    Engine::Assets::Main().Reset();
    if (!text) return;
    Engine::Assets::Main().Register(BugSnagManager::ConfigurationResource,
                                    std::make_shared<Engine::TextAsset>(
                                        Engine::TextAsset{"", std::vector<std::uint8_t>(text->begin(), text->end())}));
  }

  HubScope hubs;
  Common::TempDirectory dir;
  Engine::TestLogSink log;
  // Its file lies inside dir, so it is declared after dir: members are destroyed in reverse order,
  // and the SDK is gone before its directory.
  Platform::Crash::BugSnagManager sdk{dir.Path() / "breadcrumbs.txt"};
};

TEST_F(BugSnagManagerTest, ReportingStaysOffUnlessTheResourceSaysEnabled) {
  struct Case {
    const char* name;
    std::optional<std::string> resource;
    bool enabled;
    const char* logLine;  // an error line expected, or null
  };
  // The rows walk through ReadConfiguration's exits in order, from no resource to a valid section.
  // A null log line means that no particular error is looked for, not that the log is checked to
  // be empty.
  const Case cases[] = {
      {"no resource", std::nullopt, false, nullptr},
      {"an empty resource", "", false, nullptr},
      {"not JSON", "{\"BugSnag\":", false, "Failed to deserialize offline settings"},
      {"not an object", "[1, 2]", false, nullptr},
      {"no section", R"({"Other": {}})", false, "Failed to deserialize offline settings - was not a dictionary"},
      {"a section of another type", R"({"BugSnag": 5})", false,
       "Failed to deserialize offline settings - was not a dictionary"},
      {"no Enabled", R"({"BugSnag": {"ApiToken": "key-1"}})", false, nullptr},
      {"Enabled as text", R"({"BugSnag": {"Enabled": "true", "ApiToken": "key-1"}})", false, nullptr},
      {"enabled", R"({"BugSnag": {"Enabled": true, "ApiToken": "key-1"}})", true, nullptr},
  };
  for (const auto& c : cases) {
    WriteConfiguration(c.resource);
    // A new SDK for each row starts its breadcrumb and report counts afresh.
    Platform::Crash::BugSnagManager caseSdk(dir.Path() / "case.txt");
    BugSnagManager crash(caseSdk, {});
    // Cleared just before Init, so that the counts of log lines below belong to this row alone.
    log.Clear();
    EXPECT_EQ(crash.Init(), c.enabled) << c.name;
    EXPECT_EQ(crash.IsEnabled(), c.enabled) << c.name;
    EXPECT_EQ(caseSdk.IsStarted(), c.enabled) << c.name;
    EXPECT_EQ(log.Matching("Initializing BugSnag").size(), 1U) << c.name;
    if (c.logLine != nullptr) {
      EXPECT_EQ(log.Matching(c.logLine).size(), 1U) << c.name;
    }
    // Called in the rows that are off as well, to show that the manager itself holds both calls
    // back.
    crash.LogBreadCrumb("step");
    crash.Notify();
    EXPECT_EQ(caseSdk.Breadcrumbs().size(), c.enabled ? 1U : 0U) << c.name;
    EXPECT_EQ(caseSdk.SentReports().size(), c.enabled ? 1U : 0U) << c.name;
    if (c.enabled) {
      EXPECT_EQ(caseSdk.SentReports()[0].message, "Test error");
      EXPECT_FALSE(caseSdk.SentReports()[0].unhandled) << "a handled error";
    }
    EXPECT_TRUE(caseSdk.Refusals().empty()) << c.name << ": nothing reaches a reporter that is off";
  }
}

TEST_F(BugSnagManagerTest, TheReleaseStageFollowsTheBuildAndTheEnvironment) {
  struct Case {
    bool release;
    std::optional<bool> production;
    const char* stage;
  };
  // A release build wins whatever the environment says; otherwise only a known production
  // environment gives "staging".
  const Case cases[] = {
      {true, true, "release"},  {true, false, "release"}, {true, std::nullopt, "release"},
      {false, true, "staging"}, {false, false, "dev"},    {false, std::nullopt, "dev"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BugSnagManager::ReleaseStage(c.release, c.production), c.stage);
  }
  WriteConfiguration(R"({"BugSnag": {"Enabled": true, "ApiToken": "key-1"}})");
  // The same rule taken through Init: the callback is asked when the SDK starts, and its answer
  // ends up in the configuration the SDK receives.
  BugSnagManager crash(sdk, {.ApiToken = "", .IsReleaseBuild = false, .IsProduction = [] { return true; }});
  ASSERT_TRUE(crash.Init());
  EXPECT_EQ(sdk.Configuration().releaseStage, "staging");
  EXPECT_TRUE(sdk.Configuration().autoDetectErrors);
}

TEST_F(BugSnagManagerTest, TheSettingsKeyWinsAndNoKeyReachesALog) {
  WriteConfiguration(R"({"BugSnag": {"Enabled": true, "ApiToken": "resource-key"}})");
  BugSnagManager crash(sdk, {.ApiToken = "settings-key"});
  ASSERT_TRUE(crash.Init());
  EXPECT_EQ(sdk.Configuration().apiKey, "settings-key");
  // Both keys, "settings-key" and "resource-key", end in "-key", so one search covers the key used
  // and the one passed over.
  EXPECT_EQ(log.Matching("-key").size(), 0U);
  for (const auto& call : sdk.Calls()) EXPECT_EQ(call.find("-key"), std::string::npos) << call;
}

TEST_F(BugSnagManagerTest, AReportCarriesTheContextThatIsKnown) {
  WriteConfiguration(R"({"BugSnag": {"Enabled": true, "ApiToken": "key-1"}})");
  BugSnagManager crash(sdk, {});
  ASSERT_TRUE(crash.Init());
  FixedLocale locale;
  ServiceLocator::SetPreferences(&locale);
  // Set after Init, which works because the hook reads the location for each report instead of
  // copying it at start.
  crash.SetGeoIp(BugSnagManager::GeoIp{"Germany", "203.0.113.9", "Berlin"});

  // No account is set yet, so the report gets location and locale but neither a user nor a
  // "player_id".
  sdk.SendTestReport("Crash", "before any account");
  ASSERT_EQ(sdk.SentReports().size(), 1U);
  const auto& before = sdk.SentReports()[0];
  EXPECT_EQ(before.user, Platform::Crash::CrashUser{}) << "no account: no user";
  const std::map<std::string, std::string> geoAndLocale = {
      {"city", "Berlin"}, {"country", "Germany"}, {"ip", "203.0.113.9"}, {"locale", "fr-FR"}};
  EXPECT_EQ(before.metadata.at("account"), geoAndLocale);

  game::Player record;
  // The record and the game account carry the same id. The account is what makes AttachContext
  // fill in the user at all; the record's id is then the one written.
  record.set_id(4242);
  HubScope::StandInPlayer(nullptr, &record);
  GameState::SetGameAccount(GameAccount{4242});
  // Clearing the location must take country, ip and city out of the next report, which shows that
  // context is rebuilt for each one.
  crash.SetGeoIp(std::nullopt);
  sdk.SendTestReport("Crash", "with an account");
  ASSERT_EQ(sdk.SentReports().size(), 2U);
  const auto& after = sdk.SentReports()[1];
  EXPECT_EQ(after.user, (Platform::Crash::CrashUser{"4242", "none", "none"}))
      << "no e-mail credential and no social profile read as none";
  const std::map<std::string, std::string> accountAndLocale = {{"locale", "fr-FR"}, {"player_id", "4242"}};
  EXPECT_EQ(after.metadata.at("account"), accountAndLocale);

  Platform::Crash::CrashReport report;
  // Init is never called on this manager, so its flag is still false and AttachContext returns
  // before it touches the report.
  BugSnagManager off(sdk, {});
  EXPECT_FALSE(off.AttachContext(&report)) << "a reporter that is off drops what it is asked to send";
  EXPECT_FALSE(crash.AttachContext(nullptr));
}

TEST_F(BugSnagManagerTest, AnInterstitialLeavesItsBreadcrumbThroughTheAnalyticsManager) {
  WriteConfiguration(R"({"BugSnag": {"Enabled": true, "ApiToken": "key-1"}})");
  BugSnagManager crash(sdk, {});
  ASSERT_TRUE(crash.Init());
  // AnalyticsManager is not handed the crash manager; it finds it through the locator, so this
  // must come before the interstitial is logged.
  ServiceLocator::SetBugSnag(&crash);
  AnalyticsManager analytics({});
  analytics.LogInterstitial("end_of_match");
  ASSERT_EQ(sdk.Breadcrumbs().size(), 1U);
  EXPECT_EQ(sdk.Breadcrumbs()[0].message, "Interstitial Video Began - end_of_match");
  EXPECT_EQ(sdk.Breadcrumbs()[0].type, Platform::Crash::BreadcrumbType::Manual);
}

}  // namespace
}  // namespace Vevidu::Game
