// The account screen's flows that reach the identity client, the social
// sign-in bindings or the interface language.

#include <functional>
#include <string>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/text/StringExtensions.h"
#include "common/text/Utf16.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "features/account/AccountHooks.h"
#include "features/account/CreateAccountScreenView.h"
#include "features/account/LanguageDropdown.h"
#include "features/settings/SettingsDialog.h"
#include "game/templates/content_localization.pb.h"
#include "ui/device/PlayerPreferencesManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.CreateAccountScreenView"); }

// In the e-mail flows these two result codes pick a message of their own; other codes end in the
// generic text of their flow.
constexpr std::int32_t DuplicateEmailError = 1100;
constexpr std::int32_t UnknownEmail = 1108;
constexpr const char* LoadingAsset = CreateAccountScreenView::LoadingAsset;

std::string General(const char* key) { return Common::Loc::alize(game::General, key); }

// Takes a localization key, not display text. Label and container are checked separately, so a
// layout with just one of them still shows what it has.
void ShowError(const Engine::Ref<TextLabel>& text, const Engine::Ref<Engine::Node>& container, const char* key) {
  if (text) text->SetText(General(key));
  if (container) container->SetActive(true);
}
// Flows call this before their checks, so the message of an earlier try does not stand beside the
// outcome of a new one.
void HideError(const Engine::Ref<TextLabel>& text, const Engine::Ref<Engine::Node>& container) {
  if (text) text->SetText("");
  if (container) container->SetActive(false);
}
// A missing input field reads as empty text, which leads the flow to its "missing" message instead
// of a null access.
std::string TrimmedText(const Engine::Ref<Engine::InputField>& input) {
  return CreateAccountScreenView::Trimmed(input ? input->Text() : std::string());
}
// The key of an e-mail input's refusal, or none.
const char* WhyEmailIsRefused(const std::string& email, const char* missing, const char* invalid) {
  // Emptiness is tested first, so an untouched field is reported as missing and not as malformed.
  // The keys are the caller's string literals, so the returned pointer needs no owner.
  if (email.empty()) return missing;
  if (!Common::StringExtensions::IsValidEmail(email)) return invalid;
  return nullptr;
}

// The hold belongs to the calling coroutine, whose frame keeps it alive across the awaits until
// that flow hides it.
Engine::Task<bool> ShowLoading(BusyOverlayHold& overlay, const char* titleKey) {
  return overlay.Display(General(titleKey), 0, 0, LoadingAsset);
}

// An unset hook answers a failure.
template <class TCall, class... TArgs>
Engine::Task<AccountCallResult> Call(const TCall& call, TArgs... args) {
  if (!call) co_return AccountCallResult{};
  // The arguments came by value, so this frame owns its copies and can move them into the hook
  // while the caller's strings stay intact.
  Engine::Task<AccountCallResult> calling = call(std::move(args)...);
  co_return co_await calling;
}

// Does nothing when no restart hook is set. Callers return right after it either way, so the steps
// meant for an unchanged account do not run.
void Restart() {
  if (const SettingsDialogHooks& hooks = SettingsDialog::Hooks(); hooks.Restart) hooks.Restart();
}

}  // namespace

// Click handlers are plain functions and cannot await, so this one and those below hand their flow
// to WrapErrors and return while the flow goes on by itself.
void CreateAccountScreenView::OnCreateEmailSubmitClicked() { Common::TaskExtensions::WrapErrors(CreateEmailSubmit()); }
void CreateAccountScreenView::OnSignInSubmitClicked() { Common::TaskExtensions::WrapErrors(BeginSignIn()); }
void CreateAccountScreenView::OnForgotPasswordSubmitClicked() {
  Common::TaskExtensions::WrapErrors(BeginForgotPasswordSubmit());
}
void CreateAccountScreenView::OnChangePasswordSubmitClicked() {
  Common::TaskExtensions::WrapErrors(BeginChangePasswordSubmit());
}
// The index is not needed: the flow reads the dropdown's value itself and compares it with the
// language in effect.
void CreateAccountScreenView::OnLanguageChanged(int /*index*/) {
  Common::TaskExtensions::WrapErrors(BeginChangeLanguage());
}
void CreateAccountScreenView::OnConnectWithFacebookClicked() {
  Common::TaskExtensions::WrapErrors(BeginFacebookConnect());
}
void CreateAccountScreenView::OnConnectWithAppleClicked() { Common::TaskExtensions::WrapErrors(BeginAppleConnect()); }
void CreateAccountScreenView::OnSignInWithGoogleCLicked() {
  Log().Error("On sign in with google clicked");
  Common::TaskExtensions::WrapErrors(BeginGoogleConnect());
}

// Attaches an address to the current account: local checks first, then the call under the overlay,
// then the set-up command, and last either leaving the screen or going on to the profile panel.
Engine::Task<void> CreateAccountScreenView::CreateEmailSubmit() {
  HideError(createEmailErrorText, createEmailErrorContainer);
  const std::string email = TrimmedText(createEmailInputField);
  if (const char* refusal = WhyEmailIsRefused(email, "create_account_email_missing", "create_account_email_invalid")) {
    ShowError(createEmailErrorText, createEmailErrorContainer, refusal);
    co_return;
  }
  // Created after the address check, so a refused address shows its message without the overlay
  // appearing.
  BusyOverlayHold overlay;
  co_await ShowLoading(overlay, "creating_account_loading_title");
  const AccountCallResult result = co_await Call(AccountHooks::Installed().AttachEmail, email);
  // Hidden before the result is looked at, so the error text or the next panel is not covered on
  // either path.
  co_await overlay.Hide();
  if (!result.Successful) {
    // Code 1100 tells the player that the address is taken; 1108, which has its own text in the
    // sign-in flow, gets the unknown-error text here.
    ShowError(
        createEmailErrorText, createEmailErrorContainer,
        result.ErrorCode == DuplicateEmailError ? "create_account_email_in_use" : "create_account_email_unknown_error");
    co_return;
  }
  co_await FinalizeSetup();
  // A screen opened just for this panel is done now. The qualified call goes straight to the base
  // class, because this class's own Back would first step through the panel stack and ask whether
  // leaving is allowed.
  if (args_.container == Container::CreateEmail) {
    ScreenView::Back();
    co_return;
  }
  // The address is attached, so the panels before must not be reachable again. With the stack
  // empty, the back button stays visible just for a screen that may be left.
  containerBackStack_.clear();
  ShowCreateProfile(false, "");
}

// Uses two error areas: one for the address and for the answer of the login call, the other for a
// missing password. Both are hidden first, since the last try may have filled either.
Engine::Task<void> CreateAccountScreenView::BeginSignIn() {
  HideError(signInErrorText, signInErrorContainer);
  if (signInPassErrorContainer) signInPassErrorContainer->SetActive(false);
  const std::string email = TrimmedText(signInEmailInputField);
  if (const char* refusal = WhyEmailIsRefused(email, "login_email_missing", "login_email_invalid")) {
    ShowError(signInErrorText, signInErrorContainer, refusal);
    co_return;
  }
  // Trimmed in the same way as a new password in BeginChangePasswordSubmit, so spaces around it
  // count in neither place. A password of spaces alone is treated as missing.
  const std::string password = TrimmedText(signInPasswordInputField);
  if (password.empty()) {
    ShowError(signInPassErrorText, signInPassErrorContainer, "login_password_missing");
    co_return;
  }
  BusyOverlayHold overlay;
  co_await ShowLoading(overlay, "login_loading_title");
  const AccountCallResult result = co_await Call(AccountHooks::Installed().LoginToUserAccount, email, password);
  co_await overlay.Hide();
  if (!result.Successful) {
    ShowError(signInErrorText, signInErrorContainer,
              result.ErrorCode == UnknownEmail ? "login_unknown_email" : "login_unknown_error");
    co_return;
  }
  // After a switch the running game still holds the state of the former account, so it restarts
  // instead of finishing the set-up in place.
  if (result.DidSwitchAccounts) {
    Restart();
    co_return;
  }
  // A login that succeeds without switching accounts is not expected here. It is logged, and the
  // set-up is finished as for an account that stayed.
  Log().Error("LoginView submitted without DidSwitchAccounts");
  FinishedAccountCreation();
}

Engine::Task<void> CreateAccountScreenView::BeginForgotPasswordSubmit() {
  HideError(forgotPasswordErrorText, forgotPasswordErrorContainer);
  const std::string email = TrimmedText(forgotPasswordEmailInputField);
  if (const char* refusal =
          WhyEmailIsRefused(email, "forget_password_email_missing", "forget_password_email_invalid")) {
    ShowError(forgotPasswordErrorText, forgotPasswordErrorContainer, refusal);
    co_return;
  }
  BusyOverlayHold overlay;
  co_await ShowLoading(overlay, "forget_password_loading_title");
  co_await Call(AccountHooks::Installed().SendEmailRecovery, email);
  co_await overlay.Hide();
  // Whatever the answer: the screen never tells whether the address is known.
  if (forgotPasswordEmailSentPrompt) forgotPasswordEmailSentPrompt->SetActive(true);
}

// Keeps the token and hash for the later submit, which sends them along with the new password. The
// panel shown before is not put on the back stack, so back does not return to it from here.
void CreateAccountScreenView::ShowChangePassword(const std::string& token, const std::string& hash) {
  token_ = token;
  hash_ = hash;
  HideError(changePasswordErrorText, changePasswordErrorContainer);
  if (changePasswordNewInputField) changePasswordNewInputField->SetText("");
  if (changePasswordConfirmInputField) changePasswordConfirmInputField->SetText("");
  ShowContainer(Container::ChangePassword, true, false);
}

// Answers the key of the first rule that fails, so the order decides which message is shown. The
// password must arrive trimmed, because just the confirmation is trimmed here: "swordfish " given
// raw for both would fail the last comparison.
std::optional<std::string> CreateAccountScreenView::WhyPasswordIsRefused(const std::string& password,
                                                                         const std::string& confirmation) {
  if (password.empty()) return "password_set_missing";
  // Counts UTF-16 units, not bytes: four letters "é" count as 4 although they take 8 bytes in
  // UTF-8, while one emoji outside the basic plane counts as 2.
  if (Common::Utf16::FromUtf8(password).size() < MinPasswordLength) return "password_set_length_too_short";
  if (password.find("password") != std::string::npos) return "password_set_invalid_word";
  if (Trimmed(confirmation) != password) return "password_set_confirm_mismatch";
  return std::nullopt;
}

Engine::Task<void> CreateAccountScreenView::BeginChangePasswordSubmit() {
  HideError(changePasswordErrorText, changePasswordErrorContainer);
  const std::string password = TrimmedText(changePasswordNewInputField);
  // Read without trimming, since WhyPasswordIsRefused trims the confirmation itself.
  const std::string confirmation = changePasswordConfirmInputField ? changePasswordConfirmInputField->Text() : "";
  if (const auto refusal = WhyPasswordIsRefused(password, confirmation)) {
    ShowError(changePasswordErrorText, changePasswordErrorContainer, refusal->c_str());
    co_return;
  }
  BusyOverlayHold overlay;
  co_await ShowLoading(overlay, "set_password_loading_title");
  const AccountCallResult result =
      co_await Call(AccountHooks::Installed().ChangePasswordWithToken, token_, hash_, password);
  co_await overlay.Hide();
  if (!result.Successful) {
    ShowError(changePasswordErrorText, changePasswordErrorContainer, "password_set_unknown_failure");
    co_return;
  }
  // The notice comes before the restart and the next panel steps, and is awaited so that neither
  // of them cuts it short.
  Engine::Task<bool> updated =
      AlertDialog::Display(General("password_updated_title"), General("password_updated_body"), "", false);
  co_await updated;
  if (result.DidSwitchAccounts) {
    Restart();
    co_return;
  }
  // The account stayed the same, so its set-up is finished here without a restart.
  co_await FinalizeSetup();
  FinishedAccountCreation();
}

// Asks for confirmation, stores the locale, reloads the texts and restarts. A refusal puts the
// dropdown back and changes nothing else.
Engine::Task<void> CreateAccountScreenView::BeginChangeLanguage() {
  if (!LanguageDropdown) co_return;
  const int selected = LanguageDropdown->Value();
  // The index in effect comes from SetUpLanguage and is not updated in this flow, because an
  // accepted change ends in a restart.
  if (selected == currentSelectedLanguage) co_return;
  const auto& options = LanguageDropdown->Options();
  // An index outside the list gives an empty name instead of a bad read: with three options, 2
  // gives the last name, while 3 and -1 give "". It refers to the dropdown's own list, so it is
  // used up before the first await.
  const auto optionText = [&options](int index) {
    return index >= 0 && static_cast<std::size_t>(index) < options.size() ? options[static_cast<std::size_t>(index)]
                                                                          : std::string();
  };
  const Common::LocSubstitutions languages{{"language_from", optionText(currentSelectedLanguage)},
                                           {"language_to", optionText(selected)}};
  const std::string header = General("createaccountview_alert_change_langauge_header");
  const std::string body = Common::Loc::alize(game::General, "createaccountview_alert_change_langauge_body", languages);
  const std::string confirm = General("confirm_set_locale_confirm");
  Engine::Task<bool> asking =
      ConfirmDialog::DisplayAsync(ConfirmDisposition::Neutral, header, body, confirm, "", false);
  const bool confirmed = co_await asking;
  // The dropdown is tested again below because the dialog was open in between, and the test at the
  // top says nothing about the time after an await.
  if (!confirmed) {
    // Back to the locale in effect; that change finds nothing to do.
    if (LanguageDropdown) LanguageDropdown->SetValue(currentSelectedLanguage);
    co_return;
  }
  const SettingsDialogHooks& settings = SettingsDialog::Hooks();
  const std::vector<std::string> codes =
      settings.SupportedLocales ? settings.SupportedLocales() : std::vector<std::string>{};
  // SetUpLanguage fills the dropdown from the same locale list, so position 2 there is codes[2]
  // here. Without the hook the list is empty, and the flow ends before anything is stored.
  if (selected < 0 || static_cast<std::size_t>(selected) >= codes.size()) co_return;
  // Refers into the local list, which lives in this coroutine's frame and therefore outlasts the
  // awaits below.
  const std::string& code = codes[static_cast<std::size_t>(selected)];
  Log().Info("&&& Changing langauge to " + code);
  if (PlayerPreferencesManager* preferences = PlayerPreferencesManager::Installed()) {
    preferences->SetLocale(code);
    // On disk before the restart: otherwise only a later pause or quit writes it.
    preferences->Save();
  }
  if (const AccountHooks& hooks = AccountHooks::Installed(); hooks.ForceSave) hooks.ForceSave();
  // Awaited, so the reload has ended before the restart begins.
  if (settings.ReloadLocalization) {
    Engine::Task<bool> reloaded = settings.ReloadLocalization();
    co_await reloaded;
  }
  Restart();
}

namespace {

// One social network's sign-in: the overlay around the login, then a restart
// on a switch; answers the result for the flow's own success and failure steps.
Engine::Task<SocialSignInResult> SignIn(const std::function<Engine::Task<SocialSignInResult>()>& login,
                                        const char* titleKey) {
  BusyOverlayHold overlay;
  co_await ShowLoading(overlay, titleKey);
  SocialSignInResult result;
  if (login) {
    Engine::Task<SocialSignInResult> signing = login();
    result = co_await signing;
  } else {
    // With no login hook the result counts as cancelled, so the callers end quietly instead of
    // showing a failure alert.
    result.Cancelled = true;
  }
  // The overlay is gone before the caller opens an alert, changes the panel or restarts.
  co_await overlay.Hide();
  co_return result;
}

}  // namespace

// Has four endings: restart on a switched account, profile panel on success, silence on a cancel,
// and an alert on failure. The Apple and Google flows test the results in the same order.
Engine::Task<void> CreateAccountScreenView::BeginFacebookConnect() {
  for (const std::string& permission : AccountHooks::Installed().FacebookTokenPermissions)
    Log().Error("Requring perm " + permission);
  const SocialSignInResult result =
      co_await SignIn(AccountHooks::Installed().FacebookLogin, "facebook_connect_loading_title");
  // Tested before plain success, because a switched account is also a successful one and must not
  // run the set-up steps below.
  if (result.Account.Successful && result.Account.DidSwitchAccounts) {
    Restart();
    co_return;
  }
  // The account stayed the same and is now connected: the set-up command runs, then the stack is
  // emptied so that back cannot lead to the sign-in choices again.
  if (result.Account.Successful) {
    co_await FinalizeSetup();
    containerBackStack_.clear();
    ShowCreateProfile(false, "");
    co_return;
  }
  // Closing the provider's login is the player's own decision, so no alert follows.
  if (result.Cancelled) co_return;
  Log().Error("Failed to login using facebook " + std::to_string(result.Account.ErrorCode));
  Engine::Task<bool> alert =
      AlertDialog::Display(General("facebook_login_failed_title"), General("facebook_login_failed_body"), "", false);
  co_await alert;
}

Engine::Task<void> CreateAccountScreenView::BeginAppleConnect() {
  const SocialSignInResult result =
      co_await SignIn(AccountHooks::Installed().AppleLogin, "apple_connect_loading_title");
  if (result.Account.Successful && result.Account.DidSwitchAccounts) {
    Restart();
    co_return;
  }
  if (result.Account.Successful) {
    // The name from the sign-in becomes the suggestion in the profile panel. If it comes out
    // empty, ShowCreateProfile falls back to the current screen name.
    const std::string name = ScreenNameFromFullName(result.FullName);
    co_await FinalizeSetup();
    containerBackStack_.clear();
    ShowCreateProfile(false, name);
    co_return;
  }
  if (result.Cancelled) co_return;
  // Handed off instead of awaited: nothing follows the alert, so the flow can end while it is
  // open.
  Common::TaskExtensions::WrapErrors(
      AlertDialog::Display(General("apple_connect_failed_title"), General("apple_connect_failed_body"), "", false));
}

Engine::Task<void> CreateAccountScreenView::BeginGoogleConnect() {
  const SocialSignInResult result =
      co_await SignIn(AccountHooks::Installed().GoogleLogin, "google_connect_loading_title");
  if (result.Account.Successful && result.Account.DidSwitchAccounts) {
    Restart();
    co_return;
  }
  if (result.Account.Successful) {
    // No command, and the back stack stays: back still leads to the panel before.
    ShowCreateProfile(false, "");
    co_return;
  }
  if (result.Cancelled) co_return;
  Common::TaskExtensions::WrapErrors(
      AlertDialog::Display(General("google_connect_failed_title"), General("google_connect_failed_body"), "", false));
}

// Builds a short screen name from the first word and the initial of the second: "Robin van Dale"
// gives "Robin V", and "Robin" alone stays "Robin". Words after the second are dropped.
std::string CreateAccountScreenView::ScreenNameFromFullName(const std::string& fullName) {
  if (fullName.empty()) return {};
  const std::string trimmed = Trimmed(fullName);
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t space = trimmed.find(' '); space != std::string::npos; space = trimmed.find(' ', start)) {
    pieces.push_back(trimmed.substr(start, space - start));
    start = space + 1;
  }
  // Adds what follows the last space, or the whole text if there is none. The list therefore has
  // at least one piece, which front() relies on; a name of spaces alone gives one empty piece.
  pieces.push_back(trimmed.substr(start));
  if (pieces.size() == 1) return pieces.front();
  const std::string second = Trimmed(pieces[1]);
  // Two spaces in a row leave an empty piece between them: "Robin  Dale" splits into "Robin", ""
  // and "Dale", and the answer is "Robin".
  if (second.empty()) return pieces.front();
  // The initial is the first character, not the first byte.
  const std::u16string wide = Common::Utf16::FromUtf8(second);
  std::size_t length = 1;
  // A unit from 0xD800 to 0xDBFF is the first half of a surrogate pair. Both halves are taken,
  // since one alone is not a character and cannot be turned into valid UTF-8.
  if (wide.size() > 1 && wide[0] >= 0xD800 && wide[0] <= 0xDBFF) length = 2;
  // The invariant culture keeps the result the same on every device; under Turkish rules a small
  // "i" would become a dotted capital.
  const std::string initial =
      Common::CultureInfo::InvariantCulture().ToUpper(Common::Utf16::ToUtf8(wide.substr(0, length)));
  return pieces.front() + " " + initial;
}

}  // namespace Vevidu::Game
