#include "tools/explorer/WalkReport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/testing/TempDirectory.h"

namespace Vevidu::Tools::Explorer {
namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A walk that died leaves its step log and no summary: the merge names it
// with its last whole step (the line the crash cut short is not one), counts
// what it reached and fails, and the walk beside it still counts.
TEST(WalkReportTest, AMergeCountsAWalkThatDiedWithoutItsSummary) {
  const Common::TempDirectory folder;
  const auto died = folder.Path() / "dev-seed2";
  Write(died / "walk.jsonl",
        "{\"build\":\"dev\",\"faults\":0.05,\"seed\":2,\"steps\":800}\n"
        "{\"reached\":\"UI/Dialogs/DeveloperSettingsDialog\",\"step\":3}\n"
        "{\"action\":\"tap\",\"step\":3,\"top\":\"UI/Screens/Lobby\"}\n"
        "{\"finding\":\"error-log\",\"step\":4,\"text\":\"x\"}\n"
        "{\"action\":\"tap\",\"step\":4,\"top\":\"UI/Dialogs/Devel");
  const auto walked = folder.Path() / "release-seed1";
  Write(walked / "summary.json",
        R"({"build":"release","clean":true,"counts":{},"reached":{"UI/Screens/Lobby":0},)"
        R"("registered":["UI/Screens/Lobby","UI/Dialogs/DeveloperSettingsDialog","UI/Dialogs/ShopDialog_V3"]})");

  testing::internal::CaptureStdout();
  const bool clean = WalkReport::Merge({walked, died});
  const std::string printed = testing::internal::GetCapturedStdout();

  EXPECT_FALSE(clean);
  EXPECT_NE(printed.find("(1 of the dev build, 1 of the release build) reached 2 of 3 registered"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("crash: " + died.string() + " ended without a summary after step 3"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("reached by the dev build only: UI/Dialogs/DeveloperSettingsDialog"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("never reached: UI/Dialogs/ShopDialog_V3"), std::string::npos) << printed;
}

// A screen reached that no screen check found at rest fails the walk, whether it kept moving or never
// showed on top, unless a screen test is named that checks it at rest; one checked once passes, and so

// The summary names the culture the game reported at boot, not the one the walk asked the device for, and so
// does a finding's reproduce line of a walk that asked for one: a walk whose culture never reached the game
// says what it walked. A walk on the machine's culture is reproduced on the machine's.
// A wrong tier or a loss the owed ends' holding finds at a rest fails the walk as a finding of its kind, and only
// the walk's end's holding gives the summary what the ends came to.
TEST(WalkReportTest, AnOwedEndsWrongTierOrLossFailsTheWalk) {
  struct Case {
    const char* kind;
    OwedEnds::Held atARest;
  };
  for (const Case& c : {Case{"wrong-tier", {.Owed = 1, .WrongTiers = {"the end of event 4101: paid the tier above"}}},
                        Case{"loss", {.Owed = 1, .Losses = {"the end of event 4101: never paid"}}}}) {
    SCOPED_TRACE(c.kind);
    const Common::TempDirectory folder;
    WalkReport report(folder.Path(), 14, 10, 0, "level 8", "540x960", "", "");
    testing::internal::CaptureStderr();
    report.HeldOwedEnds(4, c.atARest, false);
    report.HeldOwedEnds(10, {.Owed = 2, .Paid = 1}, true);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(report.Finish({}, 10));
    testing::internal::GetCapturedStdout();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find(std::string("step 4: ") + c.kind + ": the end of event 4101"), std::string::npos) << printed;
    std::ifstream read(folder.Path() / "summary.json");
    const nlohmann::json summary = nlohmann::json::parse(read);
    EXPECT_EQ(summary["counts"].value(c.kind, 0), 1);
    EXPECT_EQ(summary["owedEnds"], 2);
    EXPECT_EQ(summary["owedEndsPaid"], 1);
  }
}

TEST(WalkReportTest, TheSummaryNamesTheCultureTheGameReported) {
  struct Case {
    const char* asked;
    const char* reported;  // "" for a game that never reported one: the asked culture is no report
    const char* reproduced;
  };
  for (const Case& c :
       {Case{"fr-FR", "en-US", "--language fr --culture en-US\n"}, Case{"", "en-US-u-va-posix", "--language fr\n"},
        Case{"fr-FR", "", "--language fr --culture fr-FR\n"}}) {
    SCOPED_TRACE(c.reported);
    const Common::TempDirectory folder;
    WalkReport report(folder.Path(), 4, 10, 0, "level 30", "540x960", "fr", c.asked);
    if (*c.reported != '\0') report.BootedIn(c.reported);
    testing::internal::CaptureStderr();
    report.Find(WalkReport::Kind::Panic, 3, "the game panicked");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(report.Finish({}, 3));
    const std::string printed = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find(c.reproduced), std::string::npos) << printed;
    std::ifstream summary(folder.Path() / "summary.json");
    EXPECT_EQ(nlohmann::json::parse(summary).value("culture", ""), c.reported);
  }
}

// A walk whose services cut a share of the event and league requests takes another path without the cut: its
// reproduce line names the share.
TEST(WalkReportTest, AFindingsReproduceLineNamesTheShareOfRequestsLost) {
  const Common::TempDirectory folder;
  WalkReport report(folder.Path(), 12, 200, 0, "level 30", "1080x1920", "en-US", "");
  report.LostRequests(0.8);
  report.Find(WalkReport::Kind::LostScore, 199, "event 4108 (its score \"Points\")");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(report.Finish({}, 200));
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("--seed 12 --steps 200 --faults 0 --lost-requests 0.8 --size 1080x1920"), std::string::npos)
      << printed;
  std::ifstream summary(folder.Path() / "summary.json");
  EXPECT_EQ(nlohmann::json::parse(summary).value("lostRequests", 0.0), 0.8);
}
// does one opened too near the walk's end for its tries.
TEST(WalkReportTest, AScreenReachedButNeverCheckedAtRestIsAFinding) {
  const Common::TempDirectory folder;
  WalkReport report(folder.Path(), 1, 10, 0, "level 1", "540x960", "fr", "fr-FR");
  for (const char* path : {"UI/Screens/Lobby", "UI/Dialogs/IapPrizeWheelDialog", "UI/Dialogs/SpinningDialog",
                           "UI/Dialogs/UnderneathDialog"})
    report.Reached(path, 1);
  report.Reached("UI/Dialogs/OpenedLastDialog", 9);
  report.Unsettled("UI/Screens/Lobby");
  report.Checked("UI/Screens/Lobby", 0.1);
  for (int i = 0; i < 3; ++i) {
    report.Unsettled("UI/Dialogs/IapPrizeWheelDialog");
    report.Unsettled("UI/Dialogs/SpinningDialog");
  }
  testing::internal::CaptureStderr();
  report.FindNeverAtRest(10, 3, [](const std::string& screen) -> std::optional<std::string> {
    if (screen == "UI/Dialogs/IapPrizeWheelDialog") return "PrizeWheelScreensTest.X";
    return std::nullopt;
  });
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("UI/Dialogs/SpinningDialog never came to rest for a screen check in 3 tries"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("UI/Dialogs/UnderneathDialog was never on top at rest"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("IapPrizeWheelDialog"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Lobby"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("OpenedLastDialog"), std::string::npos) << printed;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(report.Finish({}, 10));
  testing::internal::GetCapturedStdout();
}

// A log line that ends with a reply's raw gzip bytes (0x1F 0x8B ...) is no UTF-8: the report keeps the line
// with each bad byte replaced, in the step log and the summary, and the summary is still written.
TEST(WalkReportTest, ALogLineThatIsNoUtf8IsKeptWithItsBadBytesReplaced) {
  const Common::TempDirectory folder;
  WalkReport report(folder.Path(), 502, 10, 0.1, "level 8", "1080x2400", "fr", "");
  const std::string line =
      "[Vevidu.Common.HttpRequestManager] Failed to load SocialCompressed after 3 attempts: 200 - \x1f\x8b\x08\x8b";
  report.Step({{"step", 2}, {"typed", "caf\xc3"}});
  report.Find(WalkReport::Kind::ErrorLog, 2, line);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(report.Finish({}, 3));
  testing::internal::GetCapturedStdout();

  const std::string replaced =
      "[Vevidu.Common.HttpRequestManager] Failed to load SocialCompressed after 3 attempts: 200 - "
      "\x1f\xef\xbf\xbd\x08\xef\xbf\xbd";
  std::ifstream summaryFile(folder.Path() / "summary.json");
  const auto summary = nlohmann::json::parse(summaryFile, nullptr, false);
  ASSERT_FALSE(summary.is_discarded()) << "no summary";
  ASSERT_EQ(summary.at("findings").size(), 1U);
  EXPECT_EQ(summary.at("findings")[0].value("text", ""), replaced);
  std::ifstream steps(folder.Path() / "walk.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string text; std::getline(steps, text);) lines.push_back(nlohmann::json::parse(text));
  ASSERT_EQ(lines.size(), 3U) << "the walk's line, the step's and the finding's";
  EXPECT_EQ(lines[1].value("typed", ""), "caf\xef\xbf\xbd");
  EXPECT_EQ(lines[2].value("text", ""), replaced);
}

TEST(WalkReportTest, AMergeRefusesAFolderWithNeitherSummaryNorStepLog) {
  const Common::TempDirectory folder;
  EXPECT_THROW(WalkReport::Merge({folder.Path()}), std::runtime_error);
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
