/*
 * Drives the time dialog through a UI harness against a fake clock and checks the offset text, the
 * selector values and the stored offset. The fixture puts its clock into ServiceLocator, and each
 * dialog test then opens the dialog, acts on it by path, lets a few frames run and compares both
 * the labels and the clock. Frames have to pass between an action and its check, which is why the
 * helpers run them.
 */
#include "features/devtools/TimeTestDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/hub/ServiceLocator.h"
#include "common/time/DateTime.h"
#include "common/time/ITimeManager.h"
#include "common/time/ITimeOffsetControl.h"
#include "features/devtools/DevToolsTemplates.h"
#include "features/devtools/DeveloperSettingsDialog.h"
#include "features/devtools/TimeOffsetSelector.h"
#include "ui/UiTemplates.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::TimeSpan;

constexpr const char* kDialog = "**/TimeTestDialog";

// A game clock shifted by whole seconds of offset, as the shell's clock keeps it.
class OffsetClock : public ITimeManager, public ITimeOffsetControl {
 public:
  void Update() override {}
  DateTime GameTime() const override { return base + offset; }
  TimeSpan GetTimeOffset() override { return offset; }
  void SetTimeOffset(TimeSpan timeOffset) override {
    // Integer division and multiplication drop whatever is below a second, toward zero: 1.9 s is
    // stored as 1 s and -1.9 s as -1 s.
    offset = TimeSpan::FromTicks(timeOffset.Ticks() / TimeSpan::TicksPerSecond * TimeSpan::TicksPerSecond);
  }
  void ResetTimeOffset() override { offset = TimeSpan::Zero(); }

  // A fixed start in UTC lets the tests compare exact label text.
  DateTime base = DateTime(2026, 12, 20, 15, 4, 5, Common::DateTimeKind::Utc);
  TimeSpan offset;
};

class TimeTestDialogTest : public ::testing::Test {
 protected:
  TimeTestDialogTest() : ui_(Engine::HarnessConfig{}) {
    RegisterUiTemplates();
    RegisterDevToolsTemplates();
    // The clock in place before is remembered so that the destructor can put it back.
    previous_ = ServiceLocator::Time();
    ServiceLocator::SetTime(&clock_);
  }
  // The body runs before the members are destroyed, so the locator has let go of clock_ by the
  // time clock_ and then ui_ go away.
  ~TimeTestDialogTest() override { ServiceLocator::SetTime(previous_); }

  void Open() {
    TimeTestDialog::Display();
    ui_.Harness.Frame(3);
    ASSERT_TRUE(ui_.Harness.Find(kDialog).Exists());
  }
  std::string Label(const std::string& name) const {
    return ui_.Harness.Find(std::string(kDialog) + "/Panel/" + name).One().GetComponent<TextLabel>()->Text();
  }
  TimeOffsetSelector& Selector(const std::string& name) const {
    return *ui_.Harness.Find(std::string(kDialog) + "/Panel/" + name).One().GetComponent<TimeOffsetSelector>();
  }
  // Returns whether the tap landed; the two frames after it let the dialog store the new offset
  // and redraw its labels before the caller looks.
  bool Press(const std::string& path) {
    const bool tapped = ui_.Harness.Tap(std::string(kDialog) + "/Panel/" + path);
    ui_.Harness.Frame(2);
    return tapped;
  }
  // Sets the field's text directly instead of tapping keys, then gives the dialog two frames to
  // read it.
  void Type(const std::string& selector, const std::string& text) {
    Selector(selector).Input->SetText(text);
    ui_.Harness.Frame(2);
  }
  void ExpectSelectors(int days, int hours, int minutes, int seconds) const {
    EXPECT_EQ(Selector("DaySelector").Value(), days);
    EXPECT_EQ(Selector("HourSelector").Value(), hours);
    EXPECT_EQ(Selector("MinuteSelector").Value(), minutes);
    EXPECT_EQ(Selector("SecondSelector").Value(), seconds);
  }

  UiTestBed ui_;
  OffsetClock clock_;
  ITimeManager* previous_ = nullptr;
};

// The parts of a span are summed before they are written: -7 days plus 6 hours is -6 days and 18
// hours, hence "-6.18:00:00", and 30 hours become "1.06:00:00".
TEST(TimeOffsetText, WritesDaysOnlyWhenThereAreAnyAndTheSignOnce) {
  const struct {
    TimeSpan span;
    const char* text;
  } cases[] = {
      {TimeSpan::Zero(), "00:00:00"},         {TimeSpan(1, 2, 3, 4), "1.02:03:04"},
      {TimeSpan(0, 0, -15, 0), "-00:15:00"},  {TimeSpan(-7, 0, 0, 0), "-7.00:00:00"},
      {TimeSpan(-7, 6, 0, 0), "-6.18:00:00"}, {TimeSpan(0, 30, 0, 0), "1.06:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeTestDialog::FormatOffset(c.span), c.text) << c.text;
}

TEST_F(TimeTestDialogTest, OuterStepsMoveTheGameClockAndNormaliseTheSelectors) {
  Open();
  EXPECT_EQ(Label("TimeOffset"), "Time offset: 00:00:00");
  EXPECT_EQ(Label("CurrentGameTimeUTC"), "Game time UTC: \n12/20/2026 - 15:04:05");
  EXPECT_EQ(Selector("DaySelector").OuterLeftText->Text(), "-7");
  EXPECT_EQ(Selector("DaySelector").OuterRightText->Text(), "7");
  EXPECT_EQ(Selector("MinuteSelector").OuterRightText->Text(), "15");

  ASSERT_TRUE(Press("DaySelector/OuterLeft"));
  EXPECT_EQ(clock_.offset, TimeSpan(-7, 0, 0, 0));
  EXPECT_EQ(Label("TimeOffset"), "Time offset: -7.00:00:00");
  ExpectSelectors(-7, 0, 0, 0);
  EXPECT_EQ(Label("CurrentGameTimeUTC"), "Game time UTC: \n12/13/2026 - 15:04:05");

  // The step adds 6 hours to -7 days. That total is -6 days and -18 hours, so the day selector
  // changes too although only the hour button was pressed, and the clock goes from 15:04:05 to
  // 21:04:05.
  ASSERT_TRUE(Press("HourSelector/OuterRight"));
  EXPECT_EQ(clock_.offset, TimeSpan(-6, -18, 0, 0));
  EXPECT_EQ(Label("TimeOffset"), "Time offset: -6.18:00:00");
  ExpectSelectors(-6, -18, 0, 0);
  EXPECT_EQ(Label("CurrentGameTimeUTC"), "Game time UTC: \n12/13/2026 - 21:04:05");

  // One second less makes a negative offset larger in size, so the text ends in 01 while the
  // selector shows -1.
  ASSERT_TRUE(Press("SecondSelector/InnerLeft"));
  EXPECT_EQ(Label("TimeOffset"), "Time offset: -6.18:00:01");
  ExpectSelectors(-6, -18, 0, -1);

  ASSERT_TRUE(Press("ResetOffsetButton"));
  EXPECT_EQ(clock_.offset, TimeSpan::Zero());
  EXPECT_EQ(Label("TimeOffset"), "Time offset: 00:00:00");
  ExpectSelectors(0, 0, 0, 0);
}

TEST_F(TimeTestDialogTest, TypedValuesSaveOnlyWholeNumbers) {
  Open();
  // 30 is more than a day of hours, so it is stored as 1 day and 6 hours and both selectors are
  // rewritten to match.
  Type("HourSelector", "30");
  EXPECT_EQ(clock_.offset, TimeSpan(1, 6, 0, 0));
  EXPECT_EQ(Label("TimeOffset"), "Time offset: 1.06:00:00");
  ExpectSelectors(1, 6, 0, 0);

  // Text that is not a number must leave the stored offset as it was.
  Type("MinuteSelector", "abc");
  EXPECT_EQ(clock_.offset, TimeSpan(1, 6, 0, 0));
  // The next frame shows the stored value again.
  EXPECT_EQ(Selector("MinuteSelector").Input->Text(), "0");

  Type("DaySelector", "");
  EXPECT_EQ(clock_.offset, TimeSpan(0, 6, 0, 0));
  ExpectSelectors(0, 6, 0, 0);
}

TEST_F(TimeTestDialogTest, TheDeveloperDialogsTimeButtonOpensIt) {
  DeveloperSettingsDialog::Display();
  ui_.Harness.Frame(3);
  // One tap has to do two things: close the developer dialog and open this one.
  ASSERT_TRUE(ui_.Harness.Tap("**/DeveloperSettingsDialog/Panel/AllToolsGrid/Time Override"));
  ui_.Harness.Frame(3);
  EXPECT_FALSE(ui_.Harness.Find("**/DeveloperSettingsDialog").Exists());
  EXPECT_TRUE(ui_.Harness.Find(kDialog).Exists());
}

TEST_F(TimeTestDialogTest, ShowsAtPhoneSizes) {
  // Set before opening so that each selector has a different nonzero value in the pictures. The
  // test checks that the screenshots are written, not what they look like.
  clock_.offset = TimeSpan(1, 2, 3, 4);
  Open();
  const auto dir = std::filesystem::current_path() / "screens" / "devtools";
  std::filesystem::create_directories(dir);
  for (const ScreenSize size : kPhoneSizes) {
    ui_.Harness.SetScreenSize(size.width, size.height);
    ui_.Harness.Frame(2);
    EXPECT_TRUE(ui_.Harness.Screenshot(dir / ("TimeTestDialog_" + size.Name() + ".png")));
  }
}

}  // namespace
}  // namespace Vevidu::Game
