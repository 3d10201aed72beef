// The account deletion dialogs, and every panel and dialog of the folder
// drawn headless at the phone sizes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/TaskExtensions.h"
#include "engine/ui/InputField.h"
#include "features/account/AccountDeletedDialog.h"
#include "features/account/DeleteAccountDialog.h"
#include "features/account/LanguageDropdown.h"
#include "features/account/testing/AccountScreenTestBed.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Makes the folder under the working directory on demand, so the first screenshot has somewhere to
// go; a folder that is already there is no error.
std::filesystem::path Screens() {
  auto path = std::filesystem::current_path() / "screens" / "account";
  std::filesystem::create_directories(path);
  return path;
}

class AccountDeletionDialogsTest : public Testing::AccountScreenTestBed {
 protected:
  // Runs frames after showing the dialog, so its first refresh is already past when a test gets
  // it.
  DeleteAccountDialog& OpenDelete() {
    DeleteAccountDialog::Display();
    Frames();
    return *ui.Top<DeleteAccountDialog>();
  }
};

TEST_F(AccountDeletionDialogsTest, OnlyAnAcceptedWordInAnyCaseEnablesTheDeleteButton) {
  // Gives the delete button a caption of its own, so that the "effacer" rows cover the localized
  // caption as an accepted word.
  localizer.SetPhrase(game::Embedded, "deleteaccountdialog_deletebuttontext", "Effacer");
  struct Case {
    const char* typed;
    bool enabled;
  };
  // A space at either end, a longer word and the empty string are refused: the whole text must
  // match, untrimmed. "LÖSCHEN" needs case folding beyond ASCII, and "loschen" passes without its
  // umlaut.
  const Case cases[] = {
      {"delete", true},   {"DELETE", true},   {"DeLeTe", true},  {"SUPPRIMER", true}, {"Löschen", true},
      {"LÖSCHEN", true},  {"loschen", true},  {"effacer", true}, {"Effacer", true},   {"delete ", false},
      {" delete", false}, {"deletes", false}, {"", false},       {"remove", false},
  };
  DeleteAccountDialog& dialog = OpenDelete();
  for (const Case& c : cases) {
    dialog.InputText->SetText(c.typed);
    // The button follows the text at a frame's refresh, so one frame has to pass before its state
    // is read.
    Frames(1);
    EXPECT_EQ(dialog.deleteAccountButton->Interactable(), c.enabled) << "'" << c.typed << "'";
    EXPECT_EQ(dialog.DoesDeleteStringMatch(c.typed), c.enabled) << c.typed;
  }
}

TEST_F(AccountDeletionDialogsTest, TheDeleteButtonIsNotUsableInTheFirstFrameWhateverTheInput) {
  DeleteAccountDialog::Display();
  // Asked for without running a frame. OpenDelete would not do here, as its frames include the
  // refresh whose absence is being tested.
  DeleteAccountDialog* dialog = ui.Top<DeleteAccountDialog>();
  ASSERT_NE(dialog, nullptr) << "shown at once";
  EXPECT_FALSE(dialog->deleteAccountButton->Interactable()) << "the first check runs against no words";
  // Typed before the first frame: still refused until that frame's refresh.
  dialog->InputText->SetText("delete");
  EXPECT_FALSE(dialog->deleteAccountButton->Interactable());
  Frames(1);
  EXPECT_TRUE(dialog->deleteAccountButton->Interactable());
  // One letter short: the refresh has to disable the button again, not just enable it.
  dialog->InputText->SetText("delet");
  Frames(1);
  EXPECT_FALSE(dialog->deleteAccountButton->Interactable());
}

// Makes three attempts in turn: one that succeeds, one that the call fails and one refused for its
// word. Each closes what it opened before the next begins.
TEST_F(AccountDeletionDialogsTest, ADeletionRestartsAndAFailedOneSaysSoAndKeepsTheDialog) {
  {
    answers["delete"] = {true, 0, false};
    DeleteAccountDialog& dialog = OpenDelete();
    dialog.InputText->SetText("delete");
    Frames(1);
    // Emptied once the dialog is open, so the comparison below sees just the calls that the
    // deletion makes.
    calls.clear();
    Engine::Task<bool> deleting = dialog.BeginDeleteAccount();
    Settle();
    ASSERT_TRUE(deleting.IsCompleted());
    EXPECT_TRUE(deleting.Result());
    EXPECT_EQ(calls, (std::vector<std::string>{"delete", "restart"}));
    EXPECT_EQ(ui.Top<DeleteAccountDialog>(), nullptr);
    EXPECT_EQ(ui.Top<AlertDialog>(), nullptr);
    // Takes down any loading screen left by the success, so the later check that there is none
    // speaks for the failed attempt alone.
    LoadingScreen::HideImmediate();
    Frames();
  }
  answers["delete"] = {false, 1001, false};  // offline
  DeleteAccountDialog& failing = OpenDelete();
  failing.InputText->SetText("delete");
  Frames(1);
  calls.clear();
  Engine::Task<bool> deleting = failing.BeginDeleteAccount();
  Settle();
  ASSERT_TRUE(deleting.IsCompleted());
  EXPECT_FALSE(deleting.Result());
  EXPECT_EQ(calls, (std::vector<std::string>{"delete"})) << "no restart: the account is still there";
  EXPECT_EQ(LoadingScreen::Instance(), nullptr);
  const AlertDialog* alert = ui.Top<AlertDialog>();
  ASSERT_NE(alert, nullptr) << "the player is told";
  EXPECT_EQ(alert->HeaderText->Text(), Common::Loc::alize(game::Embedded, "deleteaccountdialog_failed_header"));
  EXPECT_EQ(alert->BodyText->Text(), Common::Loc::alize(game::Embedded, "deleteaccountdialog_failed_body"));
  EXPECT_NE(ui.Top<DeleteAccountDialog>(), nullptr) << "kept, to try again or cancel";
  // The alert lies on top, so the back key closes it and leaves the delete dialog for
  // OnCancelClicked.
  ui.UI.OnEscapePressed();
  Frames();
  EXPECT_EQ(ui.Top<AlertDialog>(), nullptr);
  failing.OnCancelClicked();
  Frames();

  DeleteAccountDialog& dialog = OpenDelete();
  dialog.InputText->SetText("nope");
  calls.clear();
  // Calling the method directly goes round the disabled button and so tests its own check of the
  // word.
  Engine::Task<bool> refused = dialog.BeginDeleteAccount();
  Settle();
  EXPECT_FALSE(refused.Result());
  EXPECT_TRUE(calls.empty()) << "no request while the word does not match";
  EXPECT_NE(ui.Top<DeleteAccountDialog>(), nullptr);
  dialog.OnCancelClicked();
  Frames();
  EXPECT_EQ(ui.Top<DeleteAccountDialog>(), nullptr);
}

TEST_F(AccountDeletionDialogsTest, ADeletionThatSucceedsAfterTheDialogWasClosedStillRestarts) {
  Engine::Promise<AccountCallResult> reply;
  // Replaces the hook with one whose task the test completes itself, so that the dialog can be
  // closed while the request is still open.
  AccountHooks::Installed().DeleteUserAccount = [this, &reply]() {
    calls.emplace_back("delete");
    return reply.GetTask();
  };
  DeleteAccountDialog& dialog = OpenDelete();
  dialog.InputText->SetText("delete");
  Frames(1);
  calls.clear();
  // Started without waiting, because the task cannot finish before `reply` is set below.
  Common::TaskExtensions::WrapErrors(dialog.BeginDeleteAccount());
  dialog.OnCancelClicked();  // the back key while the deleting overlay shows
  Frames();
  EXPECT_EQ(ui.Top<DeleteAccountDialog>(), nullptr);

  // The request succeeds with its dialog already gone, so the restart must not depend on the
  // dialog still being there.
  reply.SetResult(AccountCallResult{true, 0, false});
  Settle();
  EXPECT_EQ(calls, (std::vector<std::string>{"delete", "restart"})) << "the account is gone: the game starts over";
  EXPECT_EQ(LoadingScreen::Instance(), nullptr) << "no deleting overlay over the game that starts over";
}

TEST_F(AccountDeletionDialogsTest, NothingButStartingOverLeavesTheAccountDeletedDialog) {
  Engine::Task<bool> answer = AccountDeletedDialog::Display();
  Frames();
  AccountDeletedDialog* dialog = ui.Top<AccountDeletedDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->HeaderText->Text(), Common::Loc::alize(game::System, "account_deleted_header"));
  EXPECT_EQ(dialog->ButtonText->Text(), Common::Loc::alize(game::System, "account_deleted_button"));
  // Both the back key's handler and Close are empty overrides in this dialog, so neither may
  // remove it or complete the task.
  ui.UI.OnEscapePressed();
  dialog->Close();
  Frames();
  EXPECT_NE(ui.Top<AccountDeletedDialog>(), nullptr);
  EXPECT_FALSE(answer.IsCompleted());
  // Clicks the node by its path, which covers the template's binding as well as the handler.
  // Renaming the button in the template breaks this line.
  ASSERT_TRUE(ui.Harness.Click("**/AccountDeletedDialog/Panel/StartOverButton"));
  Frames();
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_TRUE(answer.Result());
}

// VisitEveryState walks through the states and leaves the checking to a callback, so the pictures
// and the phone checks cover the same list.
class AccountScreensPictureTest : public Testing::AccountScreenTestBed {
 protected:
  AccountScreensPictureTest() : AccountScreenTestBed(true, false) {}

  // Shows every panel of the account screen, the states over them and both
  // dialogs in turn, and hands each to `visit` by name.
  void VisitEveryState(const std::function<void(const std::string&)>& visit) {
    using Container = CreateAccountContainer;
    struct Panel {
      const char* name;
      Container mode;
      // Runs after Show for a panel that is reached by a click; null where there is no click to
      // make.
      void (CreateAccountScreenView::*open)();
    };
    const Panel panels[] = {
        {"Account", Container::CreateProfile, nullptr},
        {"SignUp", Container::CreateProfile, &CreateAccountScreenView::OnSignUpClicked},
        {"CreateProfile", Container::CreateProfile, nullptr},
        {"CreateEmail", Container::CreateEmail, nullptr},
        {"Login", Container::Login, nullptr},
        {"ForgotPassword", Container::Login, &CreateAccountScreenView::OnForgotPasswordClicked},
        {"ChangePassword", Container::ChangePassword, nullptr},
    };
    for (const Panel& panel : panels) {
      CreateAccountScreenView& screen = Show(CreateAccountScreenArgs{panel.mode, true, "t", "h"});
      if (panel.open != nullptr) (screen.*panel.open)();
      // Its row has the same mode as CreateProfile and no click, so the container is brought up by
      // hand; without this both rows would show the same panel.
      if (std::string(panel.name) == "Account") screen.ShowContainer(screen.createAccountContainer.Get(), false, true);
      Settle();
      visit(std::string("CreateAccount_") + panel.name);
    }
    // The states over the panels: errors, the avatar picker, the sent prompt, the open language list.
    CreateAccountScreenView& screen = Show(CreateAccountScreenArgs{Container::Login, true});
    // Submitted with nothing typed, to bring up the error lines.
    screen.OnSignInSubmitClicked();
    Settle();
    visit("CreateAccount_LoginErrors");
    Show(CreateAccountScreenArgs{Container::CreateProfile, false}).OnEditAvatarClicked();
    visit("CreateAccount_AvatarPopup");
    CreateAccountScreenView& forgot = Show(CreateAccountScreenArgs{Container::Login, true});
    forgot.OnForgotPasswordClicked();
    Testing::AccountScreenTestBed::Type(forgot.forgotPasswordEmailInputField, "ada@example.org");
    forgot.OnForgotPasswordSubmitClicked();
    Settle();
    visit("CreateAccount_EmailSent");
    CreateAccountScreenView& language = Show(CreateAccountScreenArgs{Container::CreateProfile, false});
    language.LanguageDropdown->OnCaptionClicked();
    visit("CreateAccount_LanguageList");
    // Tapped again to close the list before the dialogs are drawn.
    language.LanguageDropdown->OnCaptionClicked();

    DeleteAccountDialog::Display();
    Frames();
    DeleteAccountDialog& deleting = *ui.Bindings.UI.Root->GetComponentsInChildren<DeleteAccountDialog>().back();
    deleting.InputText->SetText("delete");
    visit("DeleteAccountDialog");
    // Closed before the next dialog opens, so that one is drawn without this one.
    deleting.OnCancelClicked();
    Frames();
    (void)AccountDeletedDialog::Display();
    // Visited last: neither the back key nor Close removes this dialog, so it would still be up in
    // any state that followed.
    visit("AccountDeletedDialog");
  }
};

// Every panel of the account screen and both dialogs, headless at the phone sizes.
TEST_F(AccountScreensPictureTest, EveryPanelAndDialogDrawsAtEveryPhoneSize) {
  // The size changes inside the visit, so a state is opened once and laid out again for each size.
  // Frames lets the layout follow before the picture is taken.
  VisitEveryState([this](const std::string& name) {
    for (const ScreenSize size : kPhoneSizes) {
      ui.Harness.SetScreenSize(size.width, size.height);
      Frames();
      EXPECT_TRUE(ui.Harness.Screenshot(Screens() / (name + "_" + size.Name() + ".png"))) << name;
    }
  });
}

// Every control of every panel and dialog takes a finger's tap and keeps its
// taps, and every text reads against what lies behind it, at the window's
// size and a tall phone's.
TEST_F(AccountScreensPictureTest, EveryPanelAndDialogPassesThePhonesChecks) {
  VisitEveryState([this](const std::string& name) {
    for (const ScreenSize size : {ScreenSize{540, 960}, ScreenSize{1080, 2400}}) {
      // The checks run in a callback within loops, so a failure's line alone does not tell which
      // state and size it was; the trace adds both to the message.
      SCOPED_TRACE(name + " at " + size.Name());
      ui.Harness.SetScreenSize(size.width, size.height);
      Frames();
      for (const Engine::ScreenScan::Check check :
           {Engine::ScreenScan::Check::TouchTarget, Engine::ScreenScan::Check::Covered,
            Engine::ScreenScan::Check::Contrast})
        EXPECT_THAT(ScreenFindings(ui.Harness, check), ::testing::IsEmpty());
    }
  });
}

}  // namespace
}  // namespace Vevidu::Game
