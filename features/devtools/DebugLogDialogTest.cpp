/*
 * Tests the log dialog through the real templates and taps in a UI harness, with a recording fake
 * in place of the log source. The fixture registers the templates, installs the fake with 1000
 * lines and removes it again at the end. Tests open the dialog, press buttons by node path, then
 * compare what the fake recorded with what the labels show. They cover upload names and failures,
 * level changes, clearing, scroll position, row heights across screen sizes and the contrast of
 * the level buttons.
 */
#include "features/devtools/DebugLogDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/TestLogSink.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/devtools/DevToolsTemplates.h"
#include "features/devtools/DeveloperSettingsDialog.h"
#include "features/devtools/IDebugLogs.h"
#include "ui/UiTemplates.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;

constexpr const char* kDialog = "**/DebugLogDialog";

// The log file and the storage host as the dialog sees them.
class RecordedLogs : public IDebugLogs {
 public:
  std::vector<std::string> GrabLogs() override { return lines; }
  // Counts calls as well as emptying the lines, so a test can tell a clear from a log that was
  // empty anyway.
  void ClearLogs() override {
    lines.clear();
    ++clears;
  }
  Engine::LogLevel MaxLogLevel() override { return level; }
  void SetMaxLogLevel(Engine::LogLevel value) override {
    level = value;
    // Stores how many clears had happened when the level was set: a 1 after one change proves that
    // the clear came before it.
    levelWhenCleared.push_back(clears);
  }
  Engine::Task<bool> LoadStorageLink(std::string blobId) override {
    blobIds.push_back(blobId);
    co_return linkWorks;
  }
  Engine::Task<bool> UploadLogs() override {
    // Keeps a copy of the lines as they were at the upload, so later clears do not alter the
    // record.
    uploadedLines.push_back(lines);
    co_return uploadWorks;
  }
  std::string GetLogFileUrl() override { return "http://storage.local/Blob/signed"; }
  std::int64_t AppId() const override { return 122; }

  std::vector<std::string> lines;
  // The starting level decides which choice is marked at opening: "Error", index 5.
  Engine::LogLevel level = Engine::LogLevel::Error;
  int clears = 0;
  std::vector<int> levelWhenCleared;
  std::vector<std::string> blobIds;
  std::vector<std::vector<std::string>> uploadedLines;
  bool linkWorks = true;
  bool uploadWorks = true;
};

class DebugLogDialogTest : public ::testing::Test {
 protected:
  // Frames are drawn in pixels only for the contrast check.
  explicit DebugLogDialogTest(bool raster = false) : ui_(Engine::HarnessConfig{.raster = raster}) {
    RegisterUiTemplates();
    RegisterDevToolsTemplates();
    // Has to happen before a dialog opens, since Show reads its lines and level from the installed
    // source.
    IDebugLogs::Install(&logs_);
    for (int i = 0; i < 1000; ++i)
      logs_.lines.push_back("Mon, 20 Dec 2026 15:04:05 GMT - Error - line " + std::to_string(i));
  }
  // This body runs before the members are destroyed, and logs_ goes before ui_. Uninstalling here
  // keeps a dialog still alive in ui_ from reaching a dead source.
  ~DebugLogDialogTest() override { IDebugLogs::Install(nullptr); }

  // The frames after Display give the dialog time to be built and laid out before it is looked up.
  DebugLogDialog& Open() {
    DebugLogDialog::Display();
    ui_.Harness.Frame(3);
    return *ui_.Harness.Find(kDialog).One().GetComponent<DebugLogDialog>();
  }
  // Lands within the first part of that second, so the frames of a tap stay in it.
  void SetUtc(DateTime utc) {
    constexpr auto second = Common::TimeSpan::TicksPerSecond;
    // Rounds the distance up to whole seconds: if the clock reads 10.4 and the target is 13, the
    // distance 2.6 becomes 3 and the clock lands on 13.4. The rounding holds only for a target
    // ahead of the clock, so a test has to set its times in ascending order.
    const auto ahead = (utc.Ticks() - DateTime::UtcNow().Ticks() + second - 1) / second;
    ui_.Harness.AdvanceUtc(std::chrono::seconds(ahead));
  }
  // Paths are relative to the dialog's panel. The result tells whether the tap worked, and the
  // frames let its handler and the redraw finish before a test checks anything.
  bool Press(const std::string& path) {
    const bool tapped = ui_.Harness.Tap(std::string(kDialog) + "/Panel/" + path);
    ui_.Harness.Frame(3);
    return tapped;
  }
  std::string Label(const std::string& path) const {
    return ui_.Harness.Find(std::string(kDialog) + "/Panel/" + path).One().GetComponent<TextLabel>()->Text();
  }
  bool UrlShown() const { return ui_.Harness.Find(std::string(kDialog) + "/Panel/LogUrlContainer").Visible(); }

  UiTestBed ui_;
  RecordedLogs logs_;
  Engine::TestLogSink log_;
};

// Morning and afternoon of the same day must differ, 03 against 15. The other cases check zero
// padding at midnight and the last second of a year.
TEST(DebugLogBlobId, UsesTheTwentyFourHourClock) {
  const struct {
    DateTime utc;
    const char* blobId;
  } cases[] = {
      {DateTime(2026, 12, 20, 3, 4, 5, DateTimeKind::Utc), "12_20_2026_03_04_05"},
      {DateTime(2026, 12, 20, 15, 4, 5, DateTimeKind::Utc), "12_20_2026_15_04_05"},
      {DateTime(2026, 1, 2, 0, 0, 0, DateTimeKind::Utc), "01_02_2026_00_00_00"},
      {DateTime(2026, 12, 31, 23, 59, 59, DateTimeKind::Utc), "12_31_2026_23_59_59"},
  };
  for (const auto& c : cases) EXPECT_EQ(DebugLogDialog::BlobIdFor(c.utc), c.blobId);
}

TEST_F(DebugLogDialogTest, UploadSendsTheLinesUnderTheUploadsTimeAndShowsTheirPath) {
  Open();
  EXPECT_FALSE(UrlShown());
  SetUtc(DateTime(2026, 12, 20, 3, 4, 5, DateTimeKind::Utc));
  ASSERT_TRUE(Press("UploadLogsButton"));
  // Twelve hours later on the same day, a time that a 12-hour clock would write the same way.
  SetUtc(DateTime(2026, 12, 20, 15, 4, 5, DateTimeKind::Utc));
  ASSERT_TRUE(Press("UploadLogsButton"));

  EXPECT_EQ(logs_.blobIds, (std::vector<std::string>{"12_20_2026_03_04_05", "12_20_2026_15_04_05"}));
  ASSERT_EQ(logs_.uploadedLines.size(), 2U);
  EXPECT_EQ(logs_.uploadedLines[0].size(), 1000U);
  EXPECT_TRUE(UrlShown());
  // The path shown belongs to the second upload. Its 122 is the fake's AppId, and 0 stands for a
  // missing player record.
  EXPECT_EQ(Label("LogUrlContainer/LogUrlText"), "122/0/Logs-12_20_2026_15_04_05.txt");
  EXPECT_EQ(Label("ErrorMessage"), "");
  EXPECT_FALSE(log_.Matching("Uploaded logs to: http://storage.local/Blob/signed").empty());
}

TEST_F(DebugLogDialogTest, AFailedStepShowsItsErrorAndKeepsThePathHidden) {
  const struct {
    bool link;
    bool upload;
    const char* error;
    // The expected number of uploads: 0 when the link fails, which shows that the upload is not
    // even tried, and 1 when the upload itself fails.
    std::size_t uploads;
  } cases[] = {
      {false, true, "Failed to load storage link", 0},
      {true, false, "Failed uploading logs", 1},
  };
  for (const auto& c : cases) {
    logs_.linkWorks = c.link;
    logs_.uploadWorks = c.upload;
    // The cases share one fixture, so the record of the previous case has to go before the next
    // count.
    logs_.uploadedLines.clear();
    Open();
    ASSERT_TRUE(Press("UploadLogsButton"));
    EXPECT_EQ(Label("ErrorMessage"), c.error);
    EXPECT_FALSE(UrlShown()) << c.error;
    EXPECT_EQ(logs_.uploadedLines.size(), c.uploads) << c.error;
    // Open expects to find exactly one dialog, so this one is closed before the next case.
    ASSERT_TRUE(Press("CloseButton"));
  }
}

TEST_F(DebugLogDialogTest, ChangingTheLevelClearsTheLogsFirstButTheSameLevelKeepsThem) {
  DebugLogDialog& dialog = Open();
  EXPECT_EQ(dialog.SelectedLevel(), 5);  // "Error"
  // Pressing the level already in force must leave both the source and the dialog's copy alone.
  ASSERT_TRUE(Press("MaxLogLevel/Error"));
  EXPECT_EQ(logs_.clears, 0);
  EXPECT_EQ(dialog.logs.size(), 1000U);

  ASSERT_TRUE(Press("MaxLogLevel/Debug"));
  EXPECT_EQ(logs_.level, Engine::LogLevel::Debug);
  // The single entry also shows that the earlier press on "Error" set no level.
  EXPECT_EQ(logs_.levelWhenCleared, (std::vector<int>{1}));
  EXPECT_TRUE(dialog.logs.empty());
  EXPECT_EQ(dialog.SelectedLevel(), 2);

  // The last choice, index 7, checks the upper end of the mapping to levels.
  ASSERT_TRUE(Press("MaxLogLevel/Off"));
  EXPECT_EQ(logs_.level, Engine::LogLevel::Off);
}

TEST_F(DebugLogDialogTest, ClearEmptiesTheListAndItStillShowsOneLine) {
  DebugLogDialog& dialog = Open();
  ASSERT_TRUE(Press("ClearLogsButton"));
  EXPECT_EQ(logs_.clears, 1);
  EXPECT_TRUE(dialog.logs.empty());
  // The list reports one cell although logs is empty, because the count never goes below 1.
  EXPECT_EQ(dialog.scroller->NumberOfCells(), 1);
}

TEST_F(DebugLogDialogTest, TheDeveloperDialogsLogsButtonOpensItOverTheLastLine) {
  DeveloperSettingsDialog::Display();
  ui_.Harness.Frame(3);
  ASSERT_TRUE(ui_.Harness.Tap("**/DeveloperSettingsDialog/Panel/AllToolsGrid/Logs"));
  ui_.Harness.Frame(3);
  ASSERT_TRUE(ui_.Harness.Find(kDialog).Exists());
  auto* dialog = ui_.Harness.Find(kDialog).One().GetComponent<DebugLogDialog>();
  // Only cells near the visible part exist in a recycling list, so having the last line and
  // lacking the first proves that the list opened at its end.
  EXPECT_NE(dialog->scroller->GetCellViewAtDataIndex(999), nullptr);
  EXPECT_EQ(dialog->scroller->GetCellViewAtDataIndex(0), nullptr);
}

TEST_F(DebugLogDialogTest, ShowsAtPhoneSizes) {
  // 40 short lines and one that wraps give 41 rows, and the long one is last, where the list
  // opens.
  logs_.lines.resize(40);
  logs_.lines.push_back("A long line that wraps: " + std::string(160, 'x'));
  Open();
  ASSERT_TRUE(Press("UploadLogsButton"));
  const auto dir = std::filesystem::current_path() / "screens" / "devtools";
  std::filesystem::create_directories(dir);
  for (const ScreenSize size : kPhoneSizes) {
    ui_.Harness.SetScreenSize(size.width, size.height);
    ui_.Harness.Frame(2);
    EXPECT_TRUE(ui_.Harness.Screenshot(dir / ("DebugLogDialog_" + size.Name() + ".png")));
  }
}

// An error's stack trace gives a line a frame, whose C++ name holds no space to break at: each row is
// as tall as its text wherever the name breaks, as the list is laid out and as the screen changes.
TEST_F(DebugLogDialogTest, AStackFramesLongNameStaysInItsRow) {
  // A few lines before and after the long names give their rows neighbours that a wrong height
  // would overlap.
  logs_.lines.resize(3);
  logs_.lines.insert(logs_.lines.end(),
                     {"Mon, 20 Dec 2026 15:04:05 GMT - Error - no lobby",
                      "Vevidu::Tools::Explorer::Walk::WalkFromTheStart(Vevidu::Game::LobbyOnHome&)",
                      "Vevidu::Engine::Scheduler::RunPending(std::vector<std::coroutine_handle<void>>&)",
                      "Mon, 20 Dec 2026 15:04:06 GMT - Info - after"});
  Open();
  // The dialog stays open across the sizes, so its rows must be measured again after each change
  // and not just at opening.
  for (const ScreenSize& size : kWalkSizes) {
    SCOPED_TRACE(size.Name());
    ui_.Harness.SetScreenSize(size.width, size.height);
    ui_.Harness.Frame(2);
    for (const auto check : {Engine::ScreenScan::Check::ClippedText, Engine::ScreenScan::Check::Covered}) {
      std::vector<std::string> found;
      for (const std::string& finding : ScreenFindings(ui_.Harness, check))
        if (finding.find("broken-word") == std::string::npos && finding.find("breaks a word") == std::string::npos)
          found.push_back(finding);
      EXPECT_THAT(found, ::testing::IsEmpty());
    }
  }
}

class DebugLogDialogPixelsTest : public DebugLogDialogTest {
 protected:
  // Contrast is judged on drawn pixels, so this fixture turns rasterizing on; the other tests run
  // without it.
  DebugLogDialogPixelsTest() : DebugLogDialogTest(true) {}
};

// The level switches' white names read on the chosen level's fill and on the others'.
TEST_F(DebugLogDialogPixelsTest, TheLevelNamesReadOnTheirFills) {
  Open();
  std::vector<std::string> found;
  // The scan covers the whole screen, and the path filter limits the test to the level buttons.
  for (const std::string& finding : ScreenFindings(ui_.Harness, Engine::ScreenScan::Check::Contrast))
    if (finding.find("/MaxLogLevel/") != std::string::npos) found.push_back(finding);
  EXPECT_THAT(found, ::testing::IsEmpty());
}

}  // namespace
}  // namespace Vevidu::Game
