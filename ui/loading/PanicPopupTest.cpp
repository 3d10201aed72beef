/*
 * Shows the panic popup with different solutions and kinds of build, then checks its texts and
 * buttons and what a tap sets off. One FakeBootShell plays all five services, so its Calls list
 * gives the order of calls across them. The tables reuse one popup for all their rows, so each row
 * sets the build flags before showing, because the popup reads them at that moment. The last test
 * covers the error banner with a bed of its own, checking position and transparency at chosen
 * times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/loading/ErrorBanner.h"
#include "ui/loading/PanicPopup.h"
#include "ui/testing/FakeBootShell.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

constexpr const char* kPopup = "UI/SystemCanvas/PanicPopup";

class PanicPopupTest : public ::testing::Test {
 protected:
  // The popup gets its services right after it is created and before it is first shown; Show and
  // ShowAsError already need the build environment.
  PanicPopupTest() {
    popup = Testing::Instantiate("UI/Loading/PanicPopup", *bed.Bindings.UI.SystemCanvas).GetComponent<PanicPopup>();
    popup->Shell = &shell;
    popup->Build = &shell;
    popup->Identity = &shell;
    popup->LogSpool = &shell;
    popup->Trace = &shell;
  }

  // Children are named relative to the popup's root, so the tests don't repeat the canvas path.
  std::string Path(const std::string& child) const { return std::string(kPopup) + "/" + child; }
  bool Shown(const std::string& child) const { return bed.Harness.Find(Path(child)).Visible(); }
  std::string TextOf(const std::string& child) const { return bed.Harness.Find(Path(child)).Text(); }

  UiTestBed bed;
  FakeBootShell shell;
  // Not owned: it points to the component in the tree under the bed's canvas.
  PanicPopup* popup = nullptr;
};

// The buttons a solution offers, in release and developer builds, for both
// ways of showing. An empty label means the button is hidden.
TEST_F(PanicPopupTest, EverySolutionOffersItsButtons) {
  struct Case {
    PanicSolution solution;
    bool release;
    bool asError;
    const char* primary;
    const char* secondary;
    bool close;
  };
  // The same solution can differ by form: Unknown offers a restart through Show but nothing
  // through ShowAsError. Restart in a developer build is the one case with two actions, and so the
  // one case with buttons where close is hidden.
  const Case cases[] = {
      {PanicSolution::Update, true, false, "panic_go_to_store", "", true},
      {PanicSolution::Update, false, false, "panic_go_to_store", "", true},
      {PanicSolution::Restart, true, false, "panic_restart", "", true},
      {PanicSolution::Restart, false, false, "panic_restart", "delete_user_blob", false},
      {PanicSolution::AppDown, true, false, "panic_restart", "", true},
      {PanicSolution::AppDown, false, false, "panic_restart", "", true},
      {PanicSolution::Unknown, true, false, "panic_restart", "", true},
      {PanicSolution::None, false, false, "panic_restart", "", true},
      {PanicSolution::Update, true, true, "panic_go_to_store", "", true},
      {PanicSolution::Restart, true, true, "panic_restart", "", true},
      {PanicSolution::Restart, false, true, "panic_restart", "delete_user_blob", false},
      {PanicSolution::AppDown, false, true, "panic_restart", "", true},
      {PanicSolution::Unknown, true, true, "", "", false},
      {PanicSolution::None, false, true, "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(PanicSolutionName(c.solution) + (c.release ? " release" : " developer") +
                 (c.asError ? " as error" : ""));
    // Must be set before showing: the second action is chosen during the call, and changing the
    // flag later would not alter the buttons.
    shell.ReleaseBuild = c.release;
    if (c.asError) {
      popup->ShowAsError("Header", "Body", "Message", c.solution);
    } else {
      popup->Show("Header", "Body", "Message", c.solution);
    }
    bed.Harness.Frame();
    // Visibility and label are checked separately, since hiding a button must also clear the text
    // left by the previous row.
    EXPECT_EQ(Shown("Panel/PrimaryButton"), std::string(c.primary) != "");
    EXPECT_EQ(TextOf("Panel/PrimaryButton/Text"), c.primary);
    EXPECT_EQ(Shown("Panel/SecondaryButton"), std::string(c.secondary) != "");
    EXPECT_EQ(TextOf("Panel/SecondaryButton/Text"), c.secondary);
    EXPECT_EQ(Shown("Panel/CloseButton"), c.close);
    // The close button's visibility and HasOnlyOneAction must agree; both are compared with the
    // same column.
    EXPECT_EQ(popup->HasOnlyOneAction(), c.close);
    EXPECT_EQ(popup->ShownSolution(), c.solution);
    // Only the error form offers the reset, and only to developers.
    if (c.asError) {
      EXPECT_EQ(Shown("ResetButton"), !c.release);
    }
  }
}

TEST_F(PanicPopupTest, ShowDisplaysTheMessageAndTheErrorFormMarksTheHeader) {
  struct Case {
    const char* name;
    bool asError;
    PanicSolution solution;
    bool production;
    const char* header;
    const char* body;
  };
  // Header, body and message are different words, so each row shows which of them was used. The
  // body appears in one row alone, AppDown as an error in production; Update is the error that
  // keeps its header plain.
  const Case cases[] = {
      {"plain show", false, PanicSolution::AppDown, true, "Header", "Message"},
      {"error, restart", true, PanicSolution::Restart, false, "Type: Header", "Message"},
      {"error, update", true, PanicSolution::Update, true, "Header", "Message"},
      {"error, app down outside production", true, PanicSolution::AppDown, false, "Type: Header", "Message"},
      {"error, app down in production", true, PanicSolution::AppDown, true, "Type: Header", "Body"},
      {"error, unknown", true, PanicSolution::Unknown, true, "Type: Header", "Message"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Production is a separate flag from ReleaseBuild and affects the texts, not the buttons.
    shell.Production = c.production;
    if (c.asError) {
      popup->ShowAsError("Header", "Body", "Message", c.solution);
    } else {
      popup->Show("Header", "Body", "Message", c.solution);
    }
    EXPECT_EQ(TextOf("Panel/Header"), c.header);
    EXPECT_EQ(TextOf("Panel/Body"), c.body);
  }
}

TEST_F(PanicPopupTest, EachButtonTakesItsAction) {
  struct Case {
    const char* name;
    PanicSolution solution;
    bool release;
    const char* tapped;
    std::vector<std::string> calls;
  };
  // The close rows expect the same call as the primary button, since close takes the single action
  // on offer. The delete row needs a developer build, where the secondary button exists.
  const Case cases[] = {
      {"store", PanicSolution::Update, true, "Panel/PrimaryButton", {"GoToStore"}},
      {"close goes to the store", PanicSolution::Update, true, "Panel/CloseButton", {"GoToStore"}},
      {"restart", PanicSolution::Restart, false, "Panel/PrimaryButton", {"Restart"}},
      {"close restarts", PanicSolution::AppDown, true, "Panel/CloseButton", {"Restart"}},
      {"delete quits", PanicSolution::Restart, false, "Panel/SecondaryButton", {"FlushIdentity", "Quit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The shell is shared by all rows; without clearing, calls from earlier rows would fail the
    // exact comparison below.
    shell.Calls.clear();
    shell.ReleaseBuild = c.release;
    popup->Show("Header", "Body", "Message", c.solution);
    // Runs a frame between showing and tapping, so the tap meets the buttons of this row.
    bed.Harness.Frame();
    EXPECT_TRUE(bed.Harness.Tap(Path(c.tapped)));
    // Compares the whole list, so an extra call or a quit before the deletion would fail.
    EXPECT_EQ(shell.Calls, c.calls);
    // The popup never closes itself.
    EXPECT_TRUE(bed.Harness.Find(kPopup).Visible());
  }
}

TEST_F(PanicPopupTest, TheResetConfirmationRestartsAfterDeletingWhereDecliningDoesNothing) {
  // Both answers run against the same popup, so the declined round also shows that an earlier
  // confirmation has no lasting effect.
  for (const bool confirm : {true, false}) {
    SCOPED_TRACE(confirm ? "confirmed" : "declined");
    shell.Calls.clear();
    // The reset button is hidden in release builds and could not be tapped there.
    shell.ReleaseBuild = false;
    popup->ShowAsError("Header", "Body", "Message", PanicSolution::Restart);
    bed.Harness.Frame();
    EXPECT_TRUE(bed.Harness.Tap(Path("ResetButton")));
    const std::string warning = "UI/DialogCanvas/0/ConfirmDialog/Panel/";
    EXPECT_EQ(bed.Harness.Find(warning + "Body").Text(), PanicPopup::ResetWarningBody);
    // Tapping reset just asks the question; nothing may be deleted before the answer.
    EXPECT_TRUE(shell.Calls.empty());
    // The popup covers the dialog layers here; answer the warning directly.
    auto* dialog = bed.Harness.Find("UI/DialogCanvas/0/ConfirmDialog").One().GetComponent<ConfirmDialog>();
    if (confirm) {
      dialog->OnConfirmClicked();
    } else {
      dialog->OnCancelClicked();
    }
    // Gives the dialog two frames to deal with the answer before the calls are compared.
    bed.Harness.Frame(2);
    // The identity has to be deleted before the restart, so the order in this list matters.
    const std::vector<std::string> expected =
        confirm ? std::vector<std::string>{"FlushIdentity", "Restart"} : std::vector<std::string>{};
    EXPECT_EQ(shell.Calls, expected);
  }
}

TEST_F(PanicPopupTest, CloseWithTwoActionsOrNoneIsLoggedAndIgnored) {
  for (const bool none : {false, true}) {
    SCOPED_TRACE(none ? "no action" : "two actions");
    // A developer restart offers two actions; the error form with no solution none.
    shell.ReleaseBuild = false;
    if (none) {
      popup->ShowAsError("H", "B", "M", PanicSolution::None);
    } else {
      popup->Show("H", "B", "M", PanicSolution::Restart);
    }
    // Created after the popup is shown, so the sink starts with the clicks and not with what
    // ShowAsError logs.
    Engine::TestLogSink logs;
    // Called directly because the close button is hidden in both rounds and a tap could not reach
    // it.
    popup->OnCloseClicked();
    if (none) popup->OnActionClicked();
    EXPECT_TRUE(shell.Calls.empty());
    EXPECT_EQ(logs.Matching("Clicked Panic Close when there is either no valid actions").size(), 1U);
    // The 1 is the number of PanicAction::None, which the primary click passes on in the round
    // without actions. With two actions the primary button isn't clicked, so no such line is
    // expected.
    EXPECT_EQ(logs.Matching("Unhandled Panic Action Taken: 1").size(), none ? 1U : 0U);
    EXPECT_EQ(popup->GetOnlyPossibleAction(), PanicPopup::PanicAction::None);
  }
}

TEST_F(PanicPopupTest, UploadingTheLogsSendsTheSpooledLinesAndKeepsThePopup) {
  // Three lines, so that the count shows up both in the ManualWrite call and in the log.
  shell.SpooledLines = {"one", "two", "three"};
  popup->Show("H", "B", "M", PanicSolution::Restart);
  bed.Harness.Frame();
  Engine::TestLogSink logs;
  EXPECT_TRUE(bed.Harness.Tap(Path("UploadLogsButton")));
  EXPECT_EQ(shell.Calls, std::vector<std::string>{"ManualWrite 3"});
  // Compares all messages at error level in order, so both the line before grabbing and the count
  // after it are required.
  EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), (std::vector<std::string>{"Upload 1", "Got 3 logs"}));
  EXPECT_TRUE(bed.Harness.Find(kPopup).Visible());
}

TEST(ErrorBannerTest, ASecondDisplayStartsFromTheTopAndRestsAFullStretch) {
  UiTestBed bed;
  Engine::Node& node = Testing::Instantiate("UI/Loading/ErrorBanner", *bed.Bindings.UI.SceneCanvas);
  auto* banner = node.GetComponent<ErrorBanner>();
  auto* group = node.GetComponent<Engine::CanvasGroup>();
  // Read before the first display moves the banner; every later height is measured from this
  // resting place.
  const Engine::Vec2 rest = node.Rect().AnchoredPosition();
  EXPECT_FALSE(node.ActiveSelf());

  banner->Display();
  EXPECT_TRUE(node.ActiveSelf());
  // A display begins 500 units above the resting place and fully transparent.
  EXPECT_FLOAT_EQ(node.Rect().AnchoredPosition().y, rest.y + 500);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  bed.Harness.Advance(1.0);  // dropped in and resting
  EXPECT_FLOAT_EQ(node.Rect().AnchoredPosition().y, rest.y);
  EXPECT_FLOAT_EQ(group->alpha, 1);

  // Starts again while the first display is still resting, so the banner must jump back to the top
  // and not carry on from where it is.
  banner->Display();
  EXPECT_FLOAT_EQ(node.Rect().AnchoredPosition().y, rest.y + 500);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  // 0.3 s to drop and 1.5 s of rest: still fully shown where the first
  // display would long have faded.
  bed.Harness.Advance(1.7);
  EXPECT_TRUE(node.ActiveSelf());
  EXPECT_FLOAT_EQ(node.Rect().AnchoredPosition().y, rest.y);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  // Now 2.2 s after the second display, past the drop and the rest that end at 1.8 s; the banner
  // has faded and switched itself off.
  bed.Harness.Advance(0.5);
  EXPECT_FALSE(node.ActiveSelf());
  // The second display must not take a shifted position as its resting place, or the banner would
  // end up higher with each call.
  EXPECT_FLOAT_EQ(banner->InitialPosition.y, rest.y);
}

}  // namespace
}  // namespace Vevidu::Game
