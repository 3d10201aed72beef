/*
 * Drives the full-screen keyboard dialog through the test bed and checks what its task answers. A
 * test opens it with Display, acts on the keyboard, a button or a handler, then reads the task,
 * the dialog or the input-line flag. Ways out through the keyboard itself are noticed by the
 * dialog's frame check, while buttons and underlays close it straight from their handlers. The
 * last test scans the bar's layout at several phone sizes.
 */
#include "ui/dialogs/FullScreenKeyboardDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScreenKeyboard.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

constexpr const char* kDialog = "UI/SystemCanvas/FullScreenKeyboardDialog";

class FullScreenKeyboardDialogTest : public ::testing::Test {
 public:
  FullScreenKeyboardDialog& Dialog() {
    return *bed.Harness.Find(kDialog).One().GetComponent<FullScreenKeyboardDialog>();
  }
  std::string Path(const std::string& child) const { return std::string(kDialog) + "/" + child; }

  UiTestBed bed;
};

TEST_F(FullScreenKeyboardDialogTest, EveryWayOutAnswersOnceWithTheTextSoFar) {
  struct Case {
    const char* name;
    std::function<void(FullScreenKeyboardDialogTest&)> leave;
    bool submitted;
  };
  // The answer is a submit unless DidCancel was set: a dismissed keyboard and the back key end in
  // a plain Close, while the keyboard's cancel key, the close button and both underlays set the
  // flag first.
  const Case cases[] = {
      {"keyboard dismissed", [](auto& t) { t.bed.Harness.Keyboard().Dismiss(); }, true},
      {"keyboard done", [](auto& t) { t.bed.Harness.Keyboard().PressDone(); }, true},
      {"keyboard cancelled", [](auto& t) { t.bed.Harness.Keyboard().Cancel(); }, false},
      {"submit button", [](auto& t) { EXPECT_TRUE(t.bed.Harness.Tap(t.Path("Bar/SubmitButton"))); }, true},
      {"close button", [](auto& t) { EXPECT_TRUE(t.bed.Harness.Tap(t.Path("Bar/CloseButton"))); }, false},
      {"dimmed underlay", [](auto& t) { t.Dialog().OnUnderlayClicked(); }, false},
      {"clear underlay", [](auto& t) { EXPECT_TRUE(t.bed.Harness.Tap(t.Path("TransparentUnderlay"))); }, false},
      {"back key", [](auto& t) { t.bed.UI.OnEscapePressed(); }, true},
  };
  // One bed serves all the cases, so the checks after the extra frame also prove that nothing
  // leaks into the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Task<KeyboardEntryResult> answer =
        FullScreenKeyboardDialog::Display("Good ", Engine::ScreenKeyboard::Kind::Default, 0);
    ASSERT_TRUE(bed.Harness.Find(kDialog).Exists());
    bed.Harness.Keyboard().Type("game");
    c.leave(*this);
    // The keyboard cases have no answer until OnUpdate sees the keyboard inactive, so the result
    // is awaited rather than read.
    const KeyboardEntryResult result = bed.Harness.Await(answer);
    EXPECT_EQ(result.DidSubmit, c.submitted);
    EXPECT_EQ(result.TextEntry, "Good game");
    bed.Harness.Frame();
    EXPECT_FALSE(bed.Harness.Find(kDialog).Exists());
    EXPECT_FALSE(bed.Harness.Keyboard().IsOpen());
    // The flag is static, and a case can end before the 0.3 second delay has cleared it, so Answer
    // must clear it itself.
    EXPECT_FALSE(Engine::ScreenKeyboard::HideInput());
  }
}

TEST_F(FullScreenKeyboardDialogTest, OpensTheKeyboardWithTheCallersTextKindAndLimit) {
  FullScreenKeyboardDialog::Display("12", Engine::ScreenKeyboard::Kind::NumberPad, 4);
  std::shared_ptr<Engine::ScreenKeyboard> keyboard = bed.Harness.Keyboard().Current();
  ASSERT_NE(keyboard, nullptr);
  EXPECT_EQ(keyboard->GetOptions().kind, Engine::ScreenKeyboard::Kind::NumberPad);
  EXPECT_TRUE(keyboard->GetOptions().multiline);
  EXPECT_TRUE(keyboard->GetOptions().autocorrection);
  EXPECT_FALSE(keyboard->GetOptions().secure);
  bed.Harness.Keyboard().Type("3456");
  // The limit of 4 counts the initial text too: 12 plus 3456 is cut to 1234.
  EXPECT_EQ(keyboard->Text(), "1234");
  EXPECT_FALSE(Dialog().Visuals->ActiveSelf());
}

TEST_F(FullScreenKeyboardDialogTest, TheKeyboardsInputLineShowsOnlyAfterItHasSlidIn) {
  FullScreenKeyboardDialog::Display("", Engine::ScreenKeyboard::Kind::Default, 0);
  EXPECT_TRUE(Engine::ScreenKeyboard::HideInput());
  // The delay is 0.3 seconds: 0.2 leaves the line hidden, and 0.4 in all shows it.
  bed.Harness.Advance(0.2);
  EXPECT_TRUE(Engine::ScreenKeyboard::HideInput());
  bed.Harness.Advance(0.2);
  EXPECT_FALSE(Engine::ScreenKeyboard::HideInput());
}

TEST_F(FullScreenKeyboardDialogTest, TheClearUnderlayDoesNothingOnceTheKeyboardIsGone) {
  Engine::Task<KeyboardEntryResult> answer =
      FullScreenKeyboardDialog::Display("", Engine::ScreenKeyboard::Kind::Default, 0);
  bed.Harness.Keyboard().Type("hello");
  bed.Harness.Keyboard().Dismiss();
  // The dialog has not yet noticed the dismissal and is still open; the handler finds the keyboard
  // inactive and returns before it can turn a submit into a cancel.
  Dialog().OnTransparentUnderlayClicked();
  EXPECT_FALSE(Dialog().DidCancel);
  const KeyboardEntryResult result = bed.Harness.Await(answer);
  EXPECT_TRUE(result.DidSubmit);
  EXPECT_EQ(result.TextEntry, "hello");
}

TEST_F(FullScreenKeyboardDialogTest, TwoWaysOutInOneFrameAnswerAndCloseOnce) {
  Engine::Task<KeyboardEntryResult> answer =
      FullScreenKeyboardDialog::Display("", Engine::ScreenKeyboard::Kind::Default, 0);
  FullScreenKeyboardDialog& dialog = Dialog();
  const std::size_t countsBefore = bed.Stats.Counts.size();
  // Submit sets answered_, so the cancel that follows returns before touching DidCancel and the
  // first answer stands.
  dialog.OnSubmitClicked();
  dialog.OnCloseButtonClicked();
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_TRUE(answer.Result().DidSubmit);
  EXPECT_TRUE(dialog.Result().DidSubmit);
  bed.Harness.Frame();
  EXPECT_EQ(bed.Stats.Counts.size(), countsBefore + 1);  // closed once
}

// The bar's buttons take a finger's tap at every phone size and keep below a tall phone's camera cut-out.
TEST_F(FullScreenKeyboardDialogTest, TheBarsButtonsTakeAFingersTapClearOfTheCutOut) {
  FullScreenKeyboardDialog::Display("", Engine::ScreenKeyboard::Kind::Default, 0);
  const struct {
    ScreenSize size;
    // The last case's safe area leaves 96 of the 2400 pixel rows to the cut-out.
    std::optional<Engine::RectI> safe;
  } cases[] = {{{540, 960}, std::nullopt},
               {{720, 1280}, std::nullopt},
               {{1080, 1920}, std::nullopt},
               {{1080, 2400}, Engine::RectI{0, 0, 1080, 2304}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size.Name());
    bed.Harness.SetScreenSize(c.size.width, c.size.height);
    Engine::Screen::SetSafeArea(c.safe);
    bed.Harness.Advance(0.5);
    EXPECT_THAT(ScreenFindings(bed.Harness, Engine::ScreenScan::Check::TouchTarget), ::testing::IsEmpty());
    // The colon in the prefix limits the exemption to the shade's own finding.
    std::vector<std::string> covered;
    // The shade darkens the whole screen, the cut-out too.
    for (const std::string& line : ScreenFindings(bed.Harness, Engine::ScreenScan::Check::Covered))
      if (!line.starts_with(Path("Underlay:"))) covered.push_back(line);
    EXPECT_THAT(covered, ::testing::IsEmpty());
  }
  // The safe area is set through a static call and would carry over into later tests.
  Engine::Screen::SetSafeArea(std::nullopt);
}

}  // namespace
}  // namespace Vevidu::Game
