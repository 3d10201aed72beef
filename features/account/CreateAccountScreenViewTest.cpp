// The account screen over the UI test bed with recording hooks: its panels
// and back stack, the profile submit, and the flows that reach the identity
// client, the social sign-in bindings and the language.

#include "features/account/CreateAccountScreenView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "features/account/LanguageDropdown.h"
#include "features/account/testing/AccountScreenTestBed.h"
#include "features/profile/AvatarOptionCell.h"
#include "ui/device/PlayerPreferencesManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Container = CreateAccountContainer;
using Args = CreateAccountScreenArgs;

// Counts pieces, not bytes: thirty times "é" is 60 bytes in UTF-8 but 30 letters. A count of zero
// or less gives an empty string.
std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// The bed it derives from shows the screen, types into its fields and records the calls. The
// helpers added here read what is drawn and what the player's record holds, so a test can set that
// against what the screen says of itself.
class CreateAccountScreenViewTest : public Testing::AccountScreenTestBed {
 protected:
  // An unbound reference counts as hidden instead of being followed. A node that is itself
  // switched on under a hidden parent counts as hidden too.
  static bool Shown(const Engine::Ref<Engine::Node>& node) { return node && node->ActiveInHierarchy(); }
  // Reads the player's record, which outlives a single screen. Tests that loop over cases
  // therefore clear the flag first, or one case's success would still stand in the next.
  bool AccountSetUp() { return player.Record().has_setup_account(); }
  // Searches from the UI root, not from one screen, so cells that are inactive or hold no option
  // have to be left out. The callers rely on this: they read Option() of a returned cell without a
  // null check of their own.
  std::vector<AvatarOptionCell*> ShownCells() const {
    std::vector<AvatarOptionCell*> shown;
    for (AvatarOptionCell* cell : ui.Bindings.UI.Root->GetComponentsInChildren<AvatarOptionCell>())
      if (cell->Option() != nullptr && cell->GetNode().ActiveInHierarchy()) shown.push_back(cell);
    return shown;
  }
  // The shown cell of that avatar, or null.
  AvatarOptionCell* Cell(const std::string& option) const {
    for (AvatarOptionCell* cell : ShownCells())
      if (cell->Option()->Option == option) return cell;
    return nullptr;
  }
  // The letters drawn on the profile card's picture: a canned icon shows its initial.
  static std::vector<std::string> CardLetters(const CreateAccountScreenView& screen) {
    std::vector<std::string> letters;
    for (TextLabel* label : screen.avatarProfile->pictureContainer->GetComponentsInChildren<TextLabel>())
      if (label->GetNode().ActiveInHierarchy()) letters.push_back(label->Text());
    return letters;
  }
  // Goes by the mark drawn on each cell, not by the screen's recorded choice. It returns a list so
  // that a mark left behind on an earlier pick shows up as a second entry.
  std::vector<std::string> SelectedCells() const {
    std::vector<std::string> selected;
    for (AvatarOptionCell* cell : ShownCells())
      if (cell->SelectedState && cell->SelectedState->ActiveSelf()) selected.push_back(cell->Option()->Option);
    return selected;
  }
};

// Opens the screen once per mode and looks at the panels themselves, so that the panel drawn, the
// panel that takes input and the panel the screen reports as active must agree.
TEST_F(CreateAccountScreenViewTest, EveryModeOpensOnItsPanelAndOnlyThatPanelIsUsable) {
  struct Case {
    Container mode;
    const char* panel;
  };
  // Seven modes open on four panels: Account, SignUp and ForgotPassword land on the profile panel
  // just as CreateProfile does, while the other three modes have a panel of their own.
  const Case cases[] = {
      {Container::Account, "CreateProfile"},         {Container::SignUp, "CreateProfile"},
      {Container::CreateProfile, "CreateProfile"},   {Container::ForgotPassword, "CreateProfile"},
      {Container::CreateEmail, "CreateEmail"},       {Container::Login, "Login"},
      {Container::ChangePassword, "ChangePassword"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    // The last two arguments are the token and hash of a reset link. All rows get them, so the
    // ChangePassword row needs no set-up of its own.
    CreateAccountScreenView& screen = Show(Args{c.mode, false, "t", "h"});
    EXPECT_EQ(ActivePanel(screen), c.panel);
    int usable = 0;
    for (auto* group : screen.GetNode().GetComponentsInChildren<Engine::CanvasGroup>()) {
      // Leaves the direct children of the screen, which are the panels. The screen's own group and
      // groups nested inside a panel would otherwise spoil the count of usable ones.
      if (&group->GetNode() == &screen.GetNode() || group->GetNode().Parent() != &screen.GetNode()) continue;
      usable += group->interactable ? 1 : 0;
      // The comparison works in both directions: the active panel must be practically opaque, and
      // no other panel may be. The threshold of 0.99 avoids an exact float comparison after a
      // fade.
      EXPECT_EQ(group->alpha > 0.99F, group == screen.ActiveContainer()) << group->GetNode().Name();
    }
    EXPECT_EQ(usable, 1);
  }
}

// Walks from the profile to the sign-in and on to the forgotten password, then back one panel at a
// time. The second half opens a screen that may be left, where the back button no longer depends
// on the stack.
TEST_F(CreateAccountScreenViewTest, TheBackStackWalksBackAndOnlyAnExitableScreenLeaves) {
  CreateAccountScreenView& screen = Show(Args{Container::CreateProfile, false});
  EXPECT_FALSE(Shown(screen.backButton)) << "no way back and no exit";
  screen.Back();
  Settle();
  EXPECT_EQ(ActivePanel(screen), "CreateProfile");

  // Both clicks come without a wait between them, and each must still leave its panel on the
  // stack: first the profile, then the sign-in. The two steps back below take them off in reverse
  // order.
  screen.OnSignInClicked();
  screen.OnForgotPasswordClicked();
  Settle();
  EXPECT_EQ(ActivePanel(screen), "ForgotPassword");
  EXPECT_TRUE(Shown(screen.backButton));
  // The back key arrives through the UI and not through the screen's own method, yet must go back
  // exactly one panel, as Back() does.
  ui.UI.OnEscapePressed();
  Settle();
  EXPECT_EQ(ActivePanel(screen), "Login");
  screen.Back();
  Settle();
  EXPECT_EQ(ActivePanel(screen), "CreateProfile");
  EXPECT_FALSE(Shown(screen.backButton));

  CreateAccountScreenView& exitable = Show(Args{Container::Login, true});
  EXPECT_TRUE(Shown(exitable.backButton)) << "an empty stack shows back when the screen may be left";
  // Shown first on the scene (the routing's first screen, then opened again from the settings), it has no
  // screen to go back to: the back key keeps it rather than leave the scene with none.
  ui.UI.OnEscapePressed();
  Settle();
  EXPECT_EQ(scene->GetActiveScreenView(), &exitable);
}

TEST_F(CreateAccountScreenViewTest, TheProfileSubmitChecksTheTrimmedNameBeforeAnyRequest) {
  struct Case {
    std::string typed;
    const char* error;  // nullptr: sent
    std::string sent;
  };
  // The rows sit on both sides of the limits. "  Bo  " is six characters as typed but two once
  // trimmed, so it is refused, while the three of "Bob" pass; 30 units pass and 31 do not. "Ada "
  // trims to the name the profile already shows and still expects a request. The 16 faces make 32
  // UTF-16 units, two over the limit.
  const Case cases[] = {
      {"  Bo  ", "screen_name_too_short", ""},
      {std::string(31, 'x'), "screen_name_too_long", ""},
      // The grid's cell of the current avatar holds the selection, so the avatar goes along unchanged.
      {"Bob", nullptr, "name [Bob] Avatar:Fox"},
      {std::string(30, 'y'), nullptr, "name [" + std::string(30, 'y') + "] Avatar:Fox"},
      {"Ada ", nullptr, "name [Ada] Avatar:Fox"},
      // Counted in UTF-16 units: 30 letters of two bytes each pass, 16 faces of two units each do not.
      {Repeat("é", 30), nullptr, "name [" + Repeat("é", 30) + "] Avatar:Fox"},
      {Repeat("😀", 16), "screen_name_too_long", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    player.Record().set_has_setup_account(false);
    CreateAccountScreenView& screen = Show(Args{Container::CreateProfile, false});
    Type(screen.screenNameInputField, c.typed);
    screen.OnSubmitClicked();
    Settle();
    if (c.error != nullptr) {
      EXPECT_EQ(screen.submitErrorText->Text(), General(c.error));
      // The error text alone would not show that the check came first; a refused name must also
      // leave no call behind and the account not set up.
      EXPECT_TRUE(ServiceCalls().empty());
      EXPECT_FALSE(AccountSetUp());
    } else {
      // Comparing with a list of one entry also proves that the name was sent once and that no
      // other service call went with it.
      EXPECT_EQ(ServiceCalls(), std::vector<std::string>{c.sent});
      EXPECT_TRUE(AccountSetUp());
    }
  }
}

// Covers the two ends of the submit: with nothing changed the account is finished with no service
// call, and with just the avatar changed a call goes out that carries the name as well.
TEST_F(CreateAccountScreenViewTest, AnUnchangedProfileFinishesWithoutARequestAndAPickedAvatarIsSentCanned) {
  CreateAccountScreenView& screen = Show(Args{Container::CreateProfile, false});
  EXPECT_EQ(screen.screenNameInputField->Text(), "Ada") << "the name without its suffix";
  screen.OnSubmitClicked();
  Settle();
  EXPECT_TRUE(ServiceCalls().empty());
  EXPECT_TRUE(AccountSetUp());
  EXPECT_TRUE(Called("first match")) << "no match was started yet";

  CreateAccountScreenView& again = Show(Args{Container::CreateProfile, false});
  again.OnEditAvatarClicked();
  // Lets the popup's grid come up before its cells are looked up, since the lookup sees only cells
  // that are active and filled.
  Frames();
  ASSERT_NE(Cell("Owl"), nullptr);
  Cell("Owl")->OnClick();
  again.OnSaveAvatarClicked();
  again.OnSubmitClicked();
  Settle();
  // The cell's option is plain "Owl", but the service receives it with the "Avatar:" prefix that
  // marks a canned avatar.
  EXPECT_EQ(ServiceCalls(), std::vector<std::string>{"name [Ada] Avatar:Owl"});
}

// The profile step's card keeps a long name on its line at every size, clear of the XP bar below it.
TEST_F(CreateAccountScreenViewTest, TheProfileCardKeepsALongNameOnItsLineAtEverySize) {
  profiles.me.ScreenName = "Maximilian Featherstonehaugh#1234";
  CreateAccountScreenView& screen = Show(Args{Container::CreateProfile, false});
  // The same screen is resized through the whole list instead of being opened anew, so the layout
  // has to follow a change of size and not merely start out right.
  for (const ScreenSize& size : kWalkSizes) {
    SCOPED_TRACE(size.Name());
    ui.Harness.SetScreenSize(size.width, size.height);
    Frames();
    EXPECT_EQ(screen.avatarProfile->nameText->Text(), "Maximilian Featherstonehaugh");
    EXPECT_THAT(ScreenFindings(ui.Harness, Engine::ScreenScan::Check::ClippedText), ::testing::IsEmpty());
  }
}

// The developer's button keeps its French caption ("Développeur") whole on one line at every size.
TEST_F(CreateAccountScreenViewTest, TheDevelopersButtonKeepsItsFrenchCaptionWholeAtEverySize) {
  // Loaded before the screen is shown, so that its captions are French from the start. The sheets
  // lie in a folder named "fr" beside the default one.
  Testing::LoadBakedSheet(localizer, game::General, std::filesystem::path(VEVIDU_SHEETS_DIR) / ".." / "fr");
  Show(Args{Container::SignUp, false});
  for (const ScreenSize& size : kWalkSizes) {
    SCOPED_TRACE(size.Name());
    ui.Harness.SetScreenSize(size.width, size.height);
    Frames();
    // Needed before the check below, which passes on an empty list: if the button were missing or
    // hidden, nothing of it could be reported as clipped and the test would prove nothing.
    ASSERT_TRUE(ui.Harness.Find("**/DebugSettingsButton/Text").Visible());
    // Looks only at findings whose text names this button. Other French captions that are clipped
    // on the panel do not fail this test.
    EXPECT_THAT(ScreenFindings(ui.Harness, Engine::ScreenScan::Check::ClippedText),
                ::testing::Each(::testing::Not(::testing::HasSubstr("/DebugSettingsButton/"))));
  }
}

// The profile step's captions read on its panel at every size.
TEST_F(CreateAccountScreenViewTest, TheProfilePanelKeepsItsTextsReadableAtEverySize) {
  Show(Args{Container::CreateProfile, false});
  for (const ScreenSize& size : kWalkSizes) {
    SCOPED_TRACE(size.Name());
    ui.Harness.SetScreenSize(size.width, size.height);
    Frames();
    EXPECT_THAT(ScreenFindings(ui.Harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
  }
}

TEST_F(CreateAccountScreenViewTest, TheCurrentAvatarGoesBackAsTheServiceKnowsIt) {
  struct Case {
    std::string avatarUrl;
    std::string sent;
  };
  // Three forms of the avatar on record: a canned one keeps its prefix, a picture's address goes
  // back unaltered, and an empty one is sent as the word "none".
  const Case cases[] = {
      {"Avatar:Fox", "name [Bob] Avatar:Fox"},
      {"https://pictures.example.org/ada.png", "name [Bob] https://pictures.example.org/ada.png"},
      {"", "name [Bob] none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.avatarUrl);
    profiles.me.AvatarUrl = c.avatarUrl;
    CreateAccountScreenView& screen = Show(Args{Container::CreateProfile, false});
    // The name has to change for a request to go out at all, as an untouched profile is finished
    // without one. The avatar is left alone, so what is sent for it comes from the profile.
    Type(screen.screenNameInputField, "Bob");
    screen.OnSubmitClicked();
    Settle();
    EXPECT_EQ(ServiceCalls(), std::vector<std::string>{c.sent});
  }
}

TEST_F(CreateAccountScreenViewTest, TheAvatarGridLeadsWithTheCurrentAvatarAndMarksOnlyTheSelectedCell) {
  CreateAccountScreenView& screen = Show(Args{Container::CreateProfile, false});
  screen.OnEditAvatarClicked();
  Frames();
  std::vector<std::string> options;
  for (const auto& option : screen.AvatarOptions()) {
    EXPECT_EQ(option->Type, AvatarOptionCellData::OptionType::Canned) << option->Option;
    options.push_back(option->Option);
  }
  ASSERT_EQ(options.size(), 5U) << "each canned avatar once";
  // Checked before the sort below, which destroys the grid's order. Only the first place is fixed
  // here; the other four avatars may come in any order.
  EXPECT_EQ(options.front(), "Fox") << "the current avatar first";
  std::sort(options.begin(), options.end());
  EXPECT_EQ(options, (std::vector<std::string>{"Badger", "Fox", "Heron", "Lantern", "Owl"}));
  EXPECT_EQ(SelectedCells(), std::vector<std::string>{"Fox"});
  EXPECT_EQ(screen.SelectedAvatarCell(), Cell("Fox")) << "the cell drawn with the selection is the one recorded";

  Cell("Heron")->OnClick();
  EXPECT_EQ(screen.CurrentAvatar(), "Heron");
  EXPECT_EQ(SelectedCells(), std::vector<std::string>{"Heron"}) << "the mark moves";
  Frames();
  EXPECT_EQ(CardLetters(screen), std::vector<std::string>{"H"}) << "the card shows the pick's icon";
  // A second tap must not work as a toggle: the selection stays where it is and its mark stays on.
  Cell("Heron")->OnClick();
  EXPECT_EQ(SelectedCells(), std::vector<std::string>{"Heron"}) << "tapping the selection again changes nothing";

  CreateAccountScreenView& reopened = Show(Args{Container::CreateProfile, false});
  reopened.OnEditAvatarClicked();
  Frames();
  EXPECT_EQ(reopened.CurrentAvatar(), "Fox") << "an unsent pick does not survive a new set-up";
  EXPECT_EQ(SelectedCells(), std::vector<std::string>{"Fox"});
}

TEST_F(CreateAccountScreenViewTest, ScreenNameRefusalsOfTheServiceShowTheirTexts) {
  // The codes 9001 to 9005 each have a text of their own. 1001 is not among them and falls back to
  // the text for an unknown error.
  const std::pair<int, const char*> cases[] = {
      {9001, "screen_name_too_short"},    {9002, "screen_name_profane"},  {9003, "screen_name_taken"},
      {9004, "screen_name_too_frequent"}, {9005, "screen_name_too_long"}, {1001, "screen_name_unknown_error"},
  };
  for (const auto& [code, key] : cases) {
    SCOPED_TRACE(code);
    // The answer's fields are success, error code and whether the accounts were switched. "Grace",
    // typed below, passes the screen's own length check, so the refusal shown can only come from
    // this answer.
    answers["name"] = {false, code, false};
    CreateAccountScreenView& screen = Show(Args{Container::CreateProfile, false});
    Type(screen.screenNameInputField, "Grace");
    screen.OnSubmitClicked();
    Settle();
    EXPECT_EQ(screen.submitErrorText->Text(), General(key));
    EXPECT_EQ(ActivePanel(screen), "CreateProfile");
    EXPECT_FALSE(AccountSetUp());
  }
}

// Each row expects at most one of the two errors, and the login call appears only when both inputs
// pass.
TEST_F(CreateAccountScreenViewTest, SignInChecksItsInputsInOrderAndSendsThemTrimmed) {
  struct Case {
    const char* email;
    const char* password;
    const char* emailError;
    const char* passwordError;
    const char* sent;
  };
  // With both fields empty only the e-mail error shows, because the address is checked first and
  // ends the attempt. Three spaces as a password count as missing, since the check sees the
  // trimmed text. The last row loses the spaces around both values before they are sent.
  const Case cases[] = {
      {"", "", "login_email_missing", nullptr, nullptr},
      {"not-an-address", "secret", "login_email_invalid", nullptr, nullptr},
      {"ada@example.org", "   ", nullptr, "login_password_missing", nullptr},
      {"  ada@example.org  ", " secret ", nullptr, nullptr, "login ada@example.org secret"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.email);
    CreateAccountScreenView& screen = Show(Args{Container::Login, true});
    Type(screen.signInEmailInputField, c.email);
    Type(screen.signInPasswordInputField, c.password);
    screen.OnSignInSubmitClicked();
    Settle();
    EXPECT_EQ(Shown(screen.signInErrorContainer), c.emailError != nullptr);
    EXPECT_EQ(Shown(screen.signInPassErrorContainer), c.passwordError != nullptr);
    if (c.emailError != nullptr) {
      EXPECT_EQ(screen.signInErrorText->Text(), General(c.emailError));
    }
    if (c.passwordError != nullptr) {
      EXPECT_EQ(screen.signInPassErrorText->Text(), General(c.passwordError));
    }
    EXPECT_EQ(ServiceCalls(), c.sent != nullptr ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
  }
}

// A successful sign-in has two outcomes. If it switched accounts the game restarts and the set-up
// flag is left alone; if it did not, there is no restart and the account counts as set up.
TEST_F(CreateAccountScreenViewTest, SignInAnswersRestartOnASwitchAndMapTheirErrors) {
  struct Case {
    AccountCallResult answer;
    const char* error;
    bool restarts;
  };
  // Only 1108 gets a specific text here. 1100, which means an address in use when an e-mail is
  // attached, is just an unknown error when signing in.
  const Case cases[] = {
      {{false, 1108, false}, "login_unknown_email", false},
      {{false, 1100, false}, "login_unknown_error", false},
      {{false, 1001, false}, "login_unknown_error", false},
      {{true, 0, true}, nullptr, true},
      {{true, 0, false}, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.ErrorCode);
    player.Record().set_has_setup_account(false);
    answers["login"] = c.answer;
    // Created inside the loop, so the count below covers a single case. Success without a switch
    // is expected to log its line once, and the other outcomes not at all.
    Engine::TestLogSink logs;
    CreateAccountScreenView& screen = Show(Args{Container::Login, true});
    Type(screen.signInEmailInputField, "ada@example.org");
    Type(screen.signInPasswordInputField, "secret");
    screen.OnSignInSubmitClicked();
    Settle();
    EXPECT_EQ(Called("restart"), c.restarts);
    EXPECT_EQ(Shown(screen.signInErrorContainer), c.error != nullptr);
    if (c.error != nullptr) {
      EXPECT_EQ(screen.signInErrorText->Text(), General(c.error));
    }
    EXPECT_EQ(AccountSetUp(), c.answer.Successful && !c.answer.DidSwitchAccounts);
    EXPECT_EQ(logs.Matching("LoginView submitted without DidSwitchAccounts").size(),
              c.answer.Successful && !c.answer.DidSwitchAccounts ? 1U : 0U);
  }
}

// Calls the static check directly, with no screen shown. Where a pair breaks several rules, the
// text key returned tells which rule comes first.
TEST_F(CreateAccountScreenViewTest, TheNewPasswordChecksComeInOrder) {
  struct Case {
    const char* password;
    const char* confirmation;
    std::optional<std::string> refusal;
  };
  // Five characters are refused and six accepted. The forbidden word is found inside a longer
  // password, but only in lower case, so "myPASSWORD" passes. Spaces around the confirmation do
  // not count as a mismatch. "pass" with "other" is both too short and different, and the length
  // is reported first.
  const Case cases[] = {
      {"", "", "password_set_missing"},
      {"12345", "12345", "password_set_length_too_short"},
      {"123456", "123456", std::nullopt},
      {"mypassword", "mypassword", "password_set_invalid_word"},
      {"myPASSWORD", "myPASSWORD", std::nullopt},
      {"123456", "  123456 ", std::nullopt},
      {"123456", "123457", "password_set_confirm_mismatch"},
      {"pass", "other", "password_set_length_too_short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    EXPECT_EQ(CreateAccountScreenView::WhyPasswordIsRefused(c.password, c.confirmation), c.refusal);
  }
}

TEST_F(CreateAccountScreenViewTest, ANewPasswordIsSentTrimmedWithTheLinkAndEndsTheSetUp) {
  CreateAccountScreenView& screen = Show(Args{Container::ChangePassword, false, "tok", "hsh"});
  // Nine characters as typed but five once trimmed, so a length check on the raw text would
  // wrongly let it through.
  Type(screen.changePasswordNewInputField, "  12345  ");
  Type(screen.changePasswordConfirmInputField, "12345");
  screen.OnChangePasswordSubmitClicked();
  Settle();
  EXPECT_EQ(screen.changePasswordErrorText->Text(), General("password_set_length_too_short")) << "5 after trimming";
  EXPECT_TRUE(ServiceCalls().empty());

  // Tries again on the same screen after the refusal, with different spaces around each field. The
  // two match only once trimmed, and the service must get the trimmed password after the link's
  // token and hash.
  Type(screen.changePasswordNewInputField, " 123456 ");
  Type(screen.changePasswordConfirmInputField, "123456  ");
  screen.OnChangePasswordSubmitClicked();
  Settle();
  EXPECT_EQ(ServiceCalls(), std::vector<std::string>{"password tok hsh 123456"});
  AlertDialog* updated = ui.Top<AlertDialog>();
  ASSERT_NE(updated, nullptr);
  // The flow waits for the player to close the alert. The account is marked as set up only
  // afterwards, which is why the flag is read on both sides of Close().
  EXPECT_FALSE(AccountSetUp()) << "the alert is awaited first";
  updated->Close();
  Settle();
  EXPECT_TRUE(AccountSetUp());
  EXPECT_FALSE(Called("restart"));

  answers["password"] = {false, 1001, false};
  CreateAccountScreenView& failing = Show(Args{Container::ChangePassword, false, "tok", "hsh"});
  Type(failing.changePasswordNewInputField, "123456");
  Type(failing.changePasswordConfirmInputField, "123456");
  failing.OnChangePasswordSubmitClicked();
  Settle();
  EXPECT_EQ(failing.changePasswordErrorText->Text(), General("password_set_unknown_failure"));
  EXPECT_EQ(ui.Top<AlertDialog>(), nullptr);
}

// A refusal by the service looks the same to the player as a success: the prompt shows and no
// error does. Only an address that fails the screen's own check, such as the empty one at the end,
// gives an error and sends nothing.
TEST_F(CreateAccountScreenViewTest, TheResetMailPromptShowsWhateverTheServiceAnswered) {
  for (const bool successful : {true, false}) {
    SCOPED_TRACE(successful);
    answers["recover"] = {successful, successful ? 0 : 1108, false};
    CreateAccountScreenView& screen = Show(Args{Container::Login, true});
    screen.OnForgotPasswordClicked();
    Type(screen.forgotPasswordEmailInputField, " ada@example.org ");
    screen.OnForgotPasswordSubmitClicked();
    Settle();
    EXPECT_EQ(ServiceCalls(), std::vector<std::string>{"recover ada@example.org"});
    EXPECT_TRUE(Shown(screen.forgotPasswordEmailSentPrompt));
    EXPECT_FALSE(Shown(screen.forgotPasswordErrorContainer));
  }
  CreateAccountScreenView& screen = Show(Args{Container::Login, true});
  screen.OnForgotPasswordClicked();
  Type(screen.forgotPasswordEmailInputField, "");
  screen.OnForgotPasswordSubmitClicked();
  Settle();
  EXPECT_EQ(screen.forgotPasswordErrorText->Text(), General("forget_password_email_missing"));
  EXPECT_FALSE(Shown(screen.forgotPasswordEmailSentPrompt));
  EXPECT_TRUE(ServiceCalls().empty());
}

TEST_F(CreateAccountScreenViewTest, AttachingAnEmailMapsItsErrorsAndEndsOnTheProfile) {
  struct Case {
    const char* typed;
    AccountCallResult answer;
    const char* error;
  };
  // The first two rows carry a successful answer on purpose: their errors can then come only from
  // the screen's own check of the address. The next two have a valid address, so there the
  // service's code decides the text.
  const Case cases[] = {
      {"", {true, 0, false}, "create_account_email_missing"},
      {"ada@", {true, 0, false}, "create_account_email_invalid"},
      {"ada@example.org", {false, 1100, false}, "create_account_email_in_use"},
      {"ada@example.org", {false, 1001, false}, "create_account_email_unknown_error"},
      {" ada@example.org ", {true, 0, false}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    player.Record().set_has_setup_account(false);
    answers["attach"] = c.answer;
    CreateAccountScreenView& screen = Show(Args{Container::CreateProfile, false});
    // Reaches the e-mail panel by a click from the profile instead of opening on it. That puts the
    // profile on the back stack, which gives the check for an empty stack after success something
    // to prove.
    screen.OnCreateWithEmailClicked();
    Type(screen.createEmailInputField, c.typed);
    screen.OnCreateEmailSubmitClicked();
    Settle();
    if (c.error != nullptr) {
      EXPECT_EQ(screen.createEmailErrorText->Text(), General(c.error));
      EXPECT_EQ(ActivePanel(screen), "CreateEmail");
      EXPECT_FALSE(AccountSetUp());
      continue;
    }
    EXPECT_EQ(ServiceCalls(), std::vector<std::string>{"attach ada@example.org"});
    EXPECT_EQ(ActivePanel(screen), "CreateProfile");
    EXPECT_TRUE(screen.BackStack().empty()) << "no way back past the attached address";
    EXPECT_TRUE(AccountSetUp());
  }
}

TEST_F(CreateAccountScreenViewTest, AFullNameGivesAFirstNameAndAnInitial) {
  // The trimmed name is split at single spaces, so the double space in "Ada  Lovelace" leaves an
  // empty second part and no initial. Further names are ignored. The first name keeps its case
  // while the initial is raised, also beyond ASCII: "émilie" gives "É".
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"Ada", "Ada"},
      {"Ada  Lovelace", "Ada"},
      {"  Ada Lovelace  ", "Ada L"},
      {"ada lovelace byron", "ada L"},
      {"Zoë émilie", "Zoë É"},
  };
  for (const auto& [full, expected] : cases)
    EXPECT_EQ(CreateAccountScreenView::ScreenNameFromFullName(full), expected) << full;
}

TEST_F(CreateAccountScreenViewTest, SocialSignInsRestartOnASwitchAndOtherwiseShowTheProfile) {
  // The click is a pointer to a member, so one loop can drive all three networks. An empty name
  // means that the row does not check the panel or the name field.
  struct Case {
    const char* network;
    void (CreateAccountScreenView::*click)();
    SocialSignInResult answer;
    bool restarts;
    bool alert;
    bool setUp;
    bool keepsBackStack;
    std::string name;
  };
  // A failure raises an alert unless the flag after the account result is set. A success without a
  // switch ends on the profile, but Facebook and Apple also set the account up and clear the back
  // stack, while Google does neither. Apple's full name fills the name field, so "Grace  Hopper"
  // becomes "Grace"; an empty one keeps the profile's "Ada".
  const Case cases[] = {
      {"facebook",
       &CreateAccountScreenView::OnConnectWithFacebookClicked,
       {{true, 0, true}},
       true,
       false,
       false,
       true,
       ""},
      {"facebook",
       &CreateAccountScreenView::OnConnectWithFacebookClicked,
       {{true, 0, false}},
       false,
       false,
       true,
       false,
       "Ada"},
      {"facebook",
       &CreateAccountScreenView::OnConnectWithFacebookClicked,
       {{false, 5, false}, true},
       false,
       false,
       false,
       true,
       ""},
      {"facebook",
       &CreateAccountScreenView::OnConnectWithFacebookClicked,
       {{false, 5, false}, false},
       false,
       true,
       false,
       true,
       ""},
      {"apple",
       &CreateAccountScreenView::OnConnectWithAppleClicked,
       {{true, 0, false}, false, "Grace  Hopper"},
       false,
       false,
       true,
       false,
       "Grace"},
      {"apple",
       &CreateAccountScreenView::OnConnectWithAppleClicked,
       {{true, 0, false}, false, ""},
       false,
       false,
       true,
       false,
       "Ada"},
      {"apple",
       &CreateAccountScreenView::OnConnectWithAppleClicked,
       {{false, 1, false}, false},
       false,
       true,
       false,
       true,
       ""},
      {"google",
       &CreateAccountScreenView::OnSignInWithGoogleCLicked,
       {{true, 0, false}},
       false,
       false,
       false,
       true,
       "Ada"},
      {"google",
       &CreateAccountScreenView::OnSignInWithGoogleCLicked,
       {{false, 1, false}, true},
       false,
       false,
       false,
       true,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.network) + " " + std::to_string(c.answer.Account.Successful));
    player.Record().set_has_setup_account(false);
    social[c.network] = c.answer;
    CreateAccountScreenView& screen = Show(Args{Container::CreateProfile, false});
    // Goes to the sign-in panel first, so the back stack holds the profile panel before the
    // network's button is clicked. Otherwise it would be empty in all rows and could not show
    // whether the flow cleared it.
    screen.OnSignInClicked();
    Settle();
    (screen.*c.click)();
    Settle();
    // Stops here if nothing was recorded, since front() on an empty vector is undefined. The
    // network's own call must be the first one, ahead of a restart.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), c.network);
    EXPECT_EQ(Called("restart"), c.restarts);
    EXPECT_EQ(ui.Top<AlertDialog>() != nullptr, c.alert);
    EXPECT_EQ(AccountSetUp(), c.setUp);
    EXPECT_EQ(!screen.BackStack().empty(), c.keepsBackStack);
    if (!c.name.empty()) {
      EXPECT_EQ(ActivePanel(screen), "CreateProfile");
      EXPECT_EQ(screen.screenNameInputField->Text(), c.name);
    }
    // Closes an alert the row left open, so that the flow waiting on it can end and the next row
    // does not find it still on top.
    if (AlertDialog* alert = ui.Top<AlertDialog>()) alert->Close();
    Settle();
  }
}

// The two clicks leave the profile and then the sign-up panel on the stack. The sign-in shows the
// profile without adding its own panel, so one step back leads to the sign-up and not to the
// sign-in again.
TEST_F(CreateAccountScreenViewTest, AGoogleSignInWithoutASwitchLeavesBackToThePanelBefore) {
  CreateAccountScreenView& screen = Show(Args{Container::CreateProfile, false});
  screen.OnSignUpClicked();
  screen.OnSignInClicked();
  Settle();
  screen.OnSignInWithGoogleCLicked();
  Settle();
  EXPECT_EQ(ActivePanel(screen), "CreateProfile");
  EXPECT_TRUE(Shown(screen.backButton));
  screen.Back();
  Settle();
  EXPECT_EQ(ActivePanel(screen), "SignUp") << "the panel before the sign-in is still there";
}

// The open list shades the screen; a tap beside it closes it and keeps the language.
TEST_F(CreateAccountScreenViewTest, ATapBesideTheOpenLanguageListClosesItAndKeepsTheLanguage) {
  CreateAccountScreenView& screen = Show(Args{Container::CreateProfile, false});
  LanguageDropdown& dropdown = *screen.LanguageDropdown;
  // Kept to compare with after the tap: closing the list must leave the value as it was, and so
  // must not bring up the question about a restart.
  const int before = dropdown.Value();
  ASSERT_TRUE(ui.Harness.Click("**/CreateAccount/Language/Dropdown"));
  Settle();
  ASSERT_TRUE(dropdown.IsOpen());
  ASSERT_TRUE(ui.Harness.Tap("**/CreateAccount/LanguageShade"));
  Settle();
  EXPECT_FALSE(dropdown.IsOpen());
  EXPECT_FALSE(ui.Harness.Find("**/CreateAccount/LanguageShade").Visible());
  EXPECT_EQ(dropdown.Value(), before);
  EXPECT_EQ(ui.Top<ConfirmDialog>(), nullptr);
}

TEST_F(CreateAccountScreenViewTest, TheLanguageListAsksBeforeItRestartsInTheNewLanguage) {
  // The preferences are opened on a real file in a folder of the test's own, so that the end of
  // the test can read back what was written to disk.
  const Common::TempDirectory folder;
  ui.Harness.GetPrefs().Open(folder.Path() / "prefs.json");
  // Set before the screen is shown, because the set-up looks up the locale in effect among the
  // options. Here "fr" is at index 1 and "de" at index 2.
  ui.Preferences.SetLocale("fr");
  CreateAccountScreenView& screen = Show(Args{Container::CreateProfile, false});
  LanguageDropdown& dropdown = *screen.LanguageDropdown;
  ASSERT_EQ(dropdown.Options().size(), 3U);
  EXPECT_EQ(screen.currentSelectedLanguage, 1);
  EXPECT_EQ(dropdown.Value(), 1);

  // Runs the language change directly while the drop-down still stands on the language in effect:
  // 1 against 1, so it ends without a question.
  Common::TaskExtensions::WrapErrors(screen.BeginChangeLanguage());
  Settle();
  EXPECT_EQ(ui.Top<ConfirmDialog>(), nullptr) << "the language in effect asks nothing";

  dropdown.SetValue(2);
  Settle();
  ConfirmDialog* asking = ui.Top<ConfirmDialog>();
  ASSERT_NE(asking, nullptr);
  // Closing the dialog without confirming counts as a refusal: the drop-down returns from 2 to 1
  // and the stored locale stays "fr".
  asking->Close();
  Settle();
  EXPECT_EQ(dropdown.Value(), 1) << "declined: back to the language in effect";
  EXPECT_EQ(ui.Top<ConfirmDialog>(), nullptr) << "putting it back asks nothing";
  EXPECT_EQ(ui.Preferences.Locale(), "fr");

  dropdown.SetValue(2);
  Settle();
  ASSERT_NE(ui.Top<ConfirmDialog>(), nullptr);
  ui.Top<ConfirmDialog>()->OnConfirmClicked();
  Settle();
  EXPECT_EQ(ui.Preferences.Locale(), "de");
  // The order matters: the choice is saved first, then the texts are loaded in the new language,
  // and the restart comes last, so it cannot lose the choice.
  EXPECT_EQ(calls, (std::vector<std::string>{"force save", "reload de", "restart"}));
  // A second, separate store reads the file afresh. Asking the one in use would show only the
  // value in memory, not that it had reached the disk.
  Engine::Prefs onDisk;
  onDisk.Open(folder.Path() / "prefs.json");
  EXPECT_EQ(onDisk.GetString(PlayerPreferencesManager::LocaleKey), "de") << "saved before the restart";
}

class CreateAccountScreenLockedTest : public Testing::AccountScreenTestBed {
 protected:
  // Passing false sets the bed up with the features locked; the other fixture takes the bed's
  // default.
  CreateAccountScreenLockedTest() : AccountScreenTestBed(false) {}
};

TEST_F(CreateAccountScreenLockedTest, LockedFeaturesAndAnUnsupportedAppleHideTheirControls) {
  CreateAccountScreenView& screen = Show(Args{Container::Login, true});
  // Pointers to the references let one loop cover all four without copying them. ActiveSelf reads
  // each node's own switch, so a control left on under a hidden parent would still fail.
  for (const auto* node : {&screen.connectFacebookButton, &screen.connectAppleButton, &screen.connectGoogleButton,
                           &screen.LanguageContainer})
    EXPECT_FALSE((*node)->ActiveSelf());
}

TEST_F(CreateAccountScreenViewTest, AppleShowsOnlyWhereTheSdkSupportsIt) {
  for (const bool supported : {true, false}) {
    // Set before Show, since the screen decides during its set-up which buttons to offer. Google's
    // button is checked in both rounds to show that the setting touches Apple's alone.
    appleSupported = supported;
    CreateAccountScreenView& screen = Show(Args{Container::Login, true});
    EXPECT_EQ(screen.connectAppleButton->ActiveSelf(), supported);
    EXPECT_TRUE(screen.connectGoogleButton->ActiveSelf());
  }
}

}  // namespace
}  // namespace Vevidu::Game
