/*
 * Checks the reporter through its public lists and its file: what hooks do to a report, how
 * breadcrumbs and logs are bounded, and what is refused before or during the start. Each test gets
 * a new manager writing into a temporary folder. Tests that need a running reporter call Started
 * first, and the others use crash_ directly to see it unstarted.
 */
#include "platform/crash/BugSnagManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/testing/TempDirectory.h"
#include "engine/device/Files.h"

namespace Platform::Crash {
namespace {

using Strings = std::vector<std::string>;

// A made-up key, distinctive enough to be searched for in the recorded calls.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

class BugSnagManagerTest : public ::testing::Test {
 protected:
  // Starts the fixture's manager with a valid configuration. Call it once per test, as a second
  // start would be refused and its bound ignored.
  BugSnagManager& Started(std::size_t maxBreadcrumbs = 100) {
    crash_.Start({kKey, "staging", maxBreadcrumbs, true});
    return crash_;
  }

  // The order of these three members matters: each is initialised from the one above it, and
  // crash_ is destroyed before the folder.
  Vevidu::Common::TempDirectory folder_;
  std::filesystem::path directory_ = folder_.Path();
  BugSnagManager crash_{directory_ / "breadcrumbs.txt"};
};

// Follows one report from the stored user and metadata through a hook to SentReports(), then sends
// a second through the test path.
TEST_F(BugSnagManagerTest, AHookThatAddsMetadataShowsItInTheSentReport) {
  auto& crash = Started();
  crash.SetUser({"123", "player@example.test", "Ada"});
  crash.AddMetadata("device", "locale", "fr-FR");
  // Reads the user from the report itself, which shows that Send receives it already filled in.
  crash.AddOnSend([](CrashReport& report) {
    report.metadata["account"]["player_id"] = report.user.id;
    return true;
  });
  crash.Notify("InvalidOperationException", "Test error");
  ASSERT_EQ(crash.SentReports().size(), 1U);
  const auto& report = crash.SentReports()[0];
  EXPECT_EQ(report.errorClass, "InvalidOperationException");
  EXPECT_EQ(report.message, "Test error");
  EXPECT_FALSE(report.unhandled);
  EXPECT_EQ(report.releaseStage, "staging");
  EXPECT_EQ(report.user, (CrashUser{"123", "player@example.test", "Ada"}));
  EXPECT_EQ(report.metadata.at("account").at("player_id"), "123");
  EXPECT_EQ(report.metadata.at("device").at("locale"), "fr-FR");
  // The hook edits the report, not what the reporter keeps for the next one.
  crash.SendTestReport("NativeCrash", "synthetic");
  ASSERT_EQ(crash.SentReports().size(), 2U);
  // The two ways of reporting differ in this flag; the hook and the stored metadata apply to both.
  EXPECT_TRUE(crash.SentReports()[1].unhandled);
  EXPECT_EQ(crash.SentReports()[1].metadata.at("account").size(), 1U);
}

// Two reports meet a first hook that answers false, so the second hook should not run for either.
TEST_F(BugSnagManagerTest, AHookThatDropsTheReportLeavesNothingSentAndStopsTheLaterHooks) {
  auto& crash = Started();
  Strings ran;
  crash.AddOnSend([&](CrashReport&) {
    ran.emplace_back("first");
    return false;
  });
  crash.AddOnSend([&](CrashReport&) {
    ran.emplace_back("second");
    return true;
  });
  crash.SendTestReport("NativeCrash", "synthetic");
  crash.Notify("InvalidOperationException", "Test error");
  EXPECT_TRUE(crash.SentReports().empty());
  // One "first" per report; a "second" here would mean that Send went on after the drop.
  EXPECT_EQ(ran, (Strings{"first", "first"}));
  EXPECT_EQ(crash.Calls().back(), "Dropped InvalidOperationException");
}

// Four breadcrumbs against a bound of three: the first falls out of memory, and the report carries
// the other three, oldest first.
TEST_F(BugSnagManagerTest, BreadcrumbsBeyondTheBoundDropTheOldestAndReportsCarryTheRest) {
  auto& crash = Started(3);
  crash.LeaveBreadcrumb("Vevidu.Game.BootstrapDependencyAction");
  crash.LeaveBreadcrumb("rewarded-video-start", {{"placement", "shop"}}, BreadcrumbType::State);
  crash.LeaveBreadcrumb("interstitial-video-start");
  crash.LeaveBreadcrumb("opened shop", {}, BreadcrumbType::Navigation);
  crash.Notify("InvalidOperationException", "Test error");
  // The one-argument overload is expected to give type Manual and empty metadata, as for the
  // interstitial entry.
  const std::vector<Breadcrumb> expected = {{"rewarded-video-start", BreadcrumbType::State, {{"placement", "shop"}}},
                                            {"interstitial-video-start", BreadcrumbType::Manual, {}},
                                            {"opened shop", BreadcrumbType::Navigation, {}}};
  EXPECT_EQ(std::vector<Breadcrumb>(crash.Breadcrumbs().begin(), crash.Breadcrumbs().end()), expected);
  ASSERT_EQ(crash.SentReports().size(), 1U);
  EXPECT_EQ(crash.SentReports()[0].breadcrumbs, expected);
  // The file keeps the whole trail.
  EXPECT_EQ(Engine::Files::ReadAllText(crash.File()),
            "Breadcrumb: Vevidu.Game.BootstrapDependencyAction\nBreadcrumb: rewarded-video-start\nBreadcrumb: "
            "interstitial-video-start\nBreadcrumb: opened shop\n");
}

// Walks through the refusals in order: four calls before the start, two incomplete starts, one
// repeated start, and metadata without a section.
TEST_F(BugSnagManagerTest, RefusesABadStartAndEverythingBeforeTheStartWithoutWritingTheKey) {
  crash_.Init();
  crash_.LeaveBreadcrumb("before the start");
  crash_.Notify("InvalidOperationException", "Test error");
  crash_.SetUser({"123", "none", "none"});
  crash_.AddMetadata("account", "player_id", "123");
  crash_.Start({"", "dev", 100, true});
  crash_.Start({kKey, "", 100, true});
  // The only start that is accepted; the next one asks for "release" and must not replace the
  // "dev" stored here.
  crash_.Start({kKey, "dev", 100, true});
  crash_.Start({kKey, "release", 100, true});
  crash_.AddMetadata("", "player_id", "123");
  EXPECT_EQ(crash_.Refusals(),
            (Strings{"Refused LeaveBreadcrumb manual before the start: not started",
                     "Refused Notify InvalidOperationException: Test error: not started",
                     "Refused SetUser 123: not started", "Refused AddMetadata account.player_id: not started",
                     "Refused Start: no API key", "Refused Start: no release stage", "Refused Start: already started",
                     "Refused AddMetadata .player_id: no section or key"}));
  EXPECT_TRUE(crash_.IsStarted());
  EXPECT_EQ(crash_.Configuration().releaseStage, "dev");
  // The early breadcrumb was refused, so it is missing here although the file checked below has
  // it.
  EXPECT_TRUE(crash_.Breadcrumbs().empty());
  EXPECT_TRUE(crash_.SentReports().empty());
  // Looks at each recorded line, including that of the accepted start, and prints the offending
  // one on failure.
  for (const auto& call : crash_.Calls()) EXPECT_EQ(call.find(kKey), std::string::npos) << call;
  EXPECT_EQ(Engine::Files::ReadAllText(crash_.File()), "Crash reporter initialized\nBreadcrumb: before the start\n");
}

TEST_F(BugSnagManagerTest, ARunThatNeverStartsKeepsOnlyTheNewestRecordedCalls) {
  // With 1005 calls numbered 0 to 1004 and room for 1000, steps 0 to 4 are dropped and step 5
  // becomes the oldest.
  const std::size_t total = BugSnagManager::MaxRecordedCalls + 5;
  // Each refused call adds one line to both lists, which is why they reach the same size.
  for (std::size_t i = 0; i < total; ++i) crash_.LeaveBreadcrumb("step " + std::to_string(i));
  ASSERT_EQ(crash_.Refusals().size(), BugSnagManager::MaxRecordedCalls);
  ASSERT_EQ(crash_.Calls().size(), BugSnagManager::MaxRecordedCalls);
  EXPECT_EQ(crash_.Refusals().front(), "Refused LeaveBreadcrumb manual step 5: not started");
  EXPECT_EQ(crash_.Refusals().back(),
            "Refused LeaveBreadcrumb manual step " + std::to_string(total - 1) + ": not started");
}

}  // namespace
}  // namespace Platform::Crash
