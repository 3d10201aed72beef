/*
 * Runs the debug panel inside a hosted match screen and checks what reaches the match, the error
 * label and the device preferences. Each test starts from a clock of 77 and a preference of 0, so
 * an entry that sends nothing is recognised by the clock still reading 77. The parser is tested on
 * its own, without a screen.
 */
#include "match/screen/GameScreenDebugPanel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/device/Prefs.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "match/commands/MatchPlayerTurnSetTimeRemainingCommand.h"
#include "match/screen/MatchControlBarTemplates.h"
#include "match/screen/testing/MatchScreenHost.h"
#include "player/testing/ScopedReleaseBuild.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Testing::MatchScreenHost;

// The order of the members matters. The build flag is set to non-release before the host exists,
// and the panel is a reference into the screen the host owns, so the host has to be built before
// it and outlive it.
class GameScreenDebugPanelTest : public ::testing::Test {
 protected:
  GameScreenDebugPanelTest() : panel_(BuildGameScreenDebugPanel(host_.Screen())) {
    // Comes before Setup, which fills the word check label from this preference; a value left
    // there earlier would otherwise show up in the tests.
    Engine::Prefs::Device().SetInt(GameScreenDebugPanel::CheckValidWordsPref, 0);
    panel_.Setup(MatchScreenHost::MatchId);
    panel_.Show();
    host_.Run(MatchPlayerTurnSetTimeRemainingCommand::Create(MatchScreenHost::MatchId, 77));
  }

  std::string Error() const { return panel_.errorLabel->Text(); }
  float TimeRemaining() { return host_.TurnState().time_remaining(); }

  std::optional<Testing::ScopedReleaseBuild> build_{std::in_place, false};
  MatchScreenHost host_;
  GameScreenDebugPanel& panel_;
};

// The clock is read after a short advance, since SetTimer queues its command instead of changing
// the turn state itself.
TEST_F(GameScreenDebugPanelTest, AWholeNumberSetsTheTurnClockOfTheMatch) {
  panel_.timerInputField->SetText("45");
  panel_.SetTimer();
  host_.Harness().Advance(0.1);
  EXPECT_EQ(TimeRemaining(), 45);
  EXPECT_EQ(Error(), "");
}

// The last text is all digits but too large for an int, so it fails like the others. The error
// quotes the text exactly as typed.
TEST_F(GameScreenDebugPanelTest, TextThatIsNoWholeNumberShowsTheErrorAndSendsNothing) {
  for (const char* text : {"4a5", "", "4.5", "99999999999"}) {
    panel_.timerInputField->SetText(text);
    panel_.SetTimer();
    host_.Harness().Advance(0.1);
    EXPECT_EQ(Error(), "Cannot set time to \"" + std::string(text) + "\"") << text;
    EXPECT_EQ(TimeRemaining(), 77) << text;
  }
  // Surrounding spaces are accepted and a negative number goes through to the clock, as the panel
  // sets no lower limit.
  panel_.timerInputField->SetText(" -5 ");
  panel_.SetTimer();
  host_.Harness().Advance(0.1);
  EXPECT_EQ(Error(), "") << "the error clears on the next try";
  EXPECT_EQ(TimeRemaining(), -5);
}

TEST_F(GameScreenDebugPanelTest, TheScoreEntryIsOnlyChecked) {
  panel_.scoreInputField->SetText("4a5");
  panel_.IncScore();
  EXPECT_EQ(Error(), "Cannot in score using \"4a5\"");
  panel_.scoreInputField->SetText("120");
  panel_.IncScore();
  EXPECT_EQ(Error(), "");
  // Still the starting value: neither score entry touched the clock.
  EXPECT_EQ(TimeRemaining(), 77);
}

// Far too much typed into either field stays inside it, at the window's size and each phone's: what
// the panel takes is a whole number, and the rows below it still read.
TEST_F(GameScreenDebugPanelTest, FarTooMuchTypedStaysInsideItsField) {
  for (const ScreenSize size : kWalkSizes) {
    SCOPED_TRACE(size.Name());
    host_.Harness().SetScreenSize(size.width, size.height);
    // ToggleRows flips the rows, so calling it unconditionally would fold them again on the second
    // size.
    if (!panel_.rows->ActiveSelf()) panel_.ToggleRows();
    panel_.timerInputField->SetText(std::string(1000, 'x'));
    // A different letter for each field, so the clipping check meets both a narrow and a wide
    // glyph in a proportional font.
    panel_.scoreInputField->SetText(std::string(1000, 'W'));
    host_.Harness().Advance(0.5);
    for (const auto check : {Engine::ScreenScan::Check::ClippedText, Engine::ScreenScan::Check::Covered})
      EXPECT_THAT(ScreenFindings(host_.Harness(), check), ::testing::IsEmpty());
  }
}

// The error the panel shows over the shade it lays on the match reads, at the window's size and each phone's.
TEST_F(GameScreenDebugPanelTest, TheErrorReadsOverTheShade) {
  for (const ScreenSize size : kWalkSizes) {
    SCOPED_TRACE(size.Name());
    host_.Harness().SetScreenSize(size.width, size.height);
    if (!panel_.rows->ActiveSelf()) panel_.ToggleRows();
    // Empty text is a sure way to bring up the error, as it never parses.
    panel_.timerInputField->SetText("");
    panel_.SetTimer();
    host_.Harness().Advance(0.5);
    ASSERT_NE(Error(), "");
    EXPECT_THAT(ScreenFindings(host_.Harness(), Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
  }
}

// Show makes the node active again, which runs OnEnable, and that is where the error is cleared.
TEST_F(GameScreenDebugPanelTest, ReopeningThePanelClearsTheError) {
  panel_.timerInputField->SetText("x");
  panel_.SetTimer();
  ASSERT_NE(Error(), "");
  panel_.Hide();
  EXPECT_FALSE(panel_.GetNode().ActiveSelf());
  panel_.Show();
  EXPECT_EQ(Error(), "");
}

// Checks the stored number, the answer given to the game and the label after each tap, since the
// label must be refreshed to follow the preference.
TEST_F(GameScreenDebugPanelTest, TheWordCheckToggleFlipsThePreferenceAndTheLabel) {
  EXPECT_EQ(panel_.checkValidWords->Text(), "False");
  panel_.ToggleWordCheck();
  EXPECT_EQ(Engine::Prefs::Device().GetInt(GameScreenDebugPanel::CheckValidWordsPref), 1);
  EXPECT_TRUE(GameScreenDebugPanel::DisableWordCheck());
  EXPECT_EQ(panel_.checkValidWords->Text(), "True");
  panel_.ToggleWordCheck();
  EXPECT_EQ(Engine::Prefs::Device().GetInt(GameScreenDebugPanel::CheckValidWordsPref), 0);
  EXPECT_FALSE(GameScreenDebugPanel::DisableWordCheck());
  EXPECT_EQ(panel_.checkValidWords->Text(), "False");
}

// Two taps tell the builds apart: from 0, another build would store 1 and then 0 again, while here
// the second tap leaves 1. The stored 1 still does not switch the word check off.
TEST_F(GameScreenDebugPanelTest, InAReleaseBuildTheWordCheckIsNeverOff) {
  // emplace destroys the non-release override before it creates the new one, so the two never
  // overlap.
  build_.emplace(true);
  panel_.ToggleWordCheck();
  panel_.ToggleWordCheck();
  EXPECT_EQ(Engine::Prefs::Device().GetInt(GameScreenDebugPanel::CheckValidWordsPref), 1)
      << "a release build always stores 1";
  EXPECT_FALSE(GameScreenDebugPanel::DisableWordCheck());
  EXPECT_EQ(panel_.checkValidWords->Text(), "False");
}

TEST(GameScreenDebugPanelParseTest, OnlyWholeNumbersInRangeParse) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  // 2147483648 is one more than the largest 32-bit int. "1e3" and "45s" start with valid digits
  // and fail because something is left over after them.
  for (const Case& c :
       {Case{"45", 45}, Case{" 45 ", 45}, Case{"+7", 7}, Case{"-3", -3}, Case{"0", 0}, Case{"4a5", std::nullopt},
        Case{"", std::nullopt}, Case{"  ", std::nullopt}, Case{"45s", std::nullopt}, Case{"1e3", std::nullopt},
        Case{"2147483648", std::nullopt}, Case{"+-1", std::nullopt}}) {
    EXPECT_EQ(GameScreenDebugPanel::ParseInt(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace Vevidu::Game
