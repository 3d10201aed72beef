#include "tools/explorer/WalkReport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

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

TEST(WalkReportTest, AMergeRefusesAFolderWithNeitherSummaryNorStepLog) {
  const Common::TempDirectory folder;
  EXPECT_THROW(WalkReport::Merge({folder.Path()}), std::runtime_error);
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
