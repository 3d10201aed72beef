/*
 * Runs the account screen as a set of overlapping panels with one active at a time. Setup resets
 * the state and opens the first panel its arguments ask for; from there the click handlers move on
 * through ShowContainer, which also maintains the stack that Back pops. The profile panel
 * remembers the name and avatar it started with, so a submit can tell whether there is something
 * to send. Submitting goes through an account hook under a loading overlay, and a finished set-up
 * enqueues a command and may start the first match. Setup has to come first, since the handlers
 * build on the active panel and arguments it stores.
 */
#include "features/account/CreateAccountScreenView.h"

#include <algorithm>
#include <random>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/view/IProfileManager.h"
#include "engine/anim/Ease.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "features/account/AccountHooks.h"
#include "features/account/LanguageDropdown.h"
#include "features/profile/ScreenNameInput.h"
#include "features/settings/SettingsDialog.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/commands/FinalizeAccountSetupCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/device/LocaleUtils.h"
#include "ui/device/PlayerPreferencesManager.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ScrollingGridView.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.CreateAccountScreenView"); }

using OptionType = AvatarOptionCellData::OptionType;

constexpr const char* MatchesStartedCounter = "matches_started";

void SetShown(const Engine::Ref<Engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}
void SetText(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}
void Clear(const Engine::Ref<Engine::InputField>& input) {
  if (input) input->SetText("");
}
std::string TextOf(const Engine::Ref<Engine::InputField>& input) { return input ? input->Text() : std::string(); }

// Hidden panels are transparent but stay active in the scene, so both flags must go off with them;
// otherwise an invisible panel could catch the clicks meant for the visible one.
void SetPanel(Engine::CanvasGroup& panel, bool on) {
  panel.interactable = on;
  panel.blocksRaycasts = on;
}

void Fade(Engine::CanvasGroup& panel, float alpha, bool animate, float duration) {
  if (!animate) {
    panel.alpha = alpha;
    return;
  }
  Engine::PropertyTweens::Fade(panel, alpha, duration).SetEase(Engine::Ease::OutCubic);
}

}  // namespace

// Strips ASCII white space at both ends and keeps it inside: in "  Ana B " the first kept index is
// 2 and the last is 6, so 5 characters, "Ana B", remain. Text with nothing but white space gives
// an empty string.
std::string CreateAccountScreenView::Trimmed(const std::string& text) {
  constexpr const char* WhiteSpace = " \t\n\v\f\r";
  const auto first = text.find_first_not_of(WhiteSpace);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

// ShowContainer uses a Container value as an index into this array, so the order here must follow
// that enum. Entries can be null when a panel is not set.
std::array<Engine::CanvasGroup*, 7> CreateAccountScreenView::Panels() const {
  return {createAccountContainer.Get(), SignUpContainer.Get(), createProfileContainer.Get(),
          createEmailContainer.Get(),   signInContainer.Get(), forgotPasswordContainer.Get(),
          changePasswordContainer.Get()};
}

Engine::Task<void> CreateAccountScreenView::Setup(std::any args) {
  // The pointer form of any_cast answers null for an empty or differently typed argument instead
  // of throwing, and the screen then opens with default arguments.
  const auto* given = std::any_cast<Args>(&args);
  args_ = given != nullptr ? *given : Args{};
  // The base class receives the arguments by move, so the copy above has to be taken before this.
  co_await ScreenView::Setup(std::move(args));
  // Cleared before the first panel is shown, so a panel left from an earlier opening is neither
  // faded out nor offered as a way back.
  containerBackStack_.clear();
  activeContainer_ = nullptr;

  const AccountHooks& hooks = AccountHooks::Installed();
  SetShown(connectFacebookButton, Feature::IsUnlocked(KnownETs::FeatureFacebookConnect));
  // Needs the unlocked feature as well as a hook that confirms support; with the hook unset the
  // button stays hidden.
  SetShown(connectAppleButton,
           Feature::IsUnlocked(KnownETs::FeatureAppleConnect) && hooks.AppleSupported && hooks.AppleSupported());
  SetShown(connectGoogleButton, Feature::IsUnlocked(KnownETs::FeatureGoogleConnect));

  // Every panel starts transparent and without input, but with its node switched on, because later
  // changes touch just the alpha and the input flags.
  for (Engine::CanvasGroup* panel : Panels()) {
    if (panel == nullptr) continue;
    SetPanel(*panel, false);
    panel->alpha = 0;
    panel->GetNode().SetActive(true);
  }
  SetText(signInErrorText, "");
  SetShown(signInErrorContainer, false);
  SetShown(signInPassErrorContainer, false);

  // No panel is active yet, so the handlers called here put nothing on the back stack even though
  // they ask for a way back.
  switch (args_.container) {
    case Container::ChangePassword: ShowChangePassword(args_.token, args_.hash); break;
    case Container::CreateEmail: OnCreateWithEmailClicked(); break;
    case Container::Login: OnSignInClicked(); break;
    default: ShowCreateProfile(false, ""); break;
  }
  // The click handler tests the same flag again, so hiding the button is not what keeps the
  // settings out of a release build.
  SetShown(debugSettingsButton, !SettingsDialog::Hooks().IsReleaseBuild);
  SetUpLanguage();
}

// Lists the native language names in the order of the supported locale codes. BeginChangeLanguage
// turns a dropdown position back into a code by that order, so names must not be sorted or left
// out.
void CreateAccountScreenView::SetUpLanguage() {
  const bool shown = Feature::IsUnlocked(KnownETs::FeatureLocalization);
  SetShown(LanguageContainer, shown);
  if (!shown || !LanguageDropdown) return;
  const PlayerPreferencesManager* preferences = PlayerPreferencesManager::Installed();
  const std::string locale = preferences != nullptr ? preferences->Locale() : std::string("en-US");
  const SettingsDialogHooks& settings = SettingsDialog::Hooks();
  const std::vector<std::string> codes =
      settings.SupportedLocales ? settings.SupportedLocales() : std::vector<std::string>{};
  std::vector<std::string> names;
  // If no code equals the stored locale, currentSelectedLanguage keeps the value it had before.
  for (std::size_t index = 0; index < codes.size(); ++index) {
    names.push_back(LocaleUtils::GetLocaleNameInNativeLanguage(codes[index]));
    // The last equal code wins.
    if (codes[index] == locale) currentSelectedLanguage = static_cast<int>(index);
  }
  LanguageDropdown->SetOptions(std::move(names));
  // Set without a notification, because filling the dropdown is not a choice by the player and
  // must not start the language change.
  LanguageDropdown->SetValueWithoutNotify(currentSelectedLanguage);
}

// The one place where the active panel changes. The old panel loses its input at once, even while
// it is still fading, so two panels do not take clicks together; it goes on the stack when the
// caller allows a way back.
void CreateAccountScreenView::ShowContainer(Engine::CanvasGroup* nextContainer, bool animate, bool canGoBack) {
  if (activeContainer_ != nullptr) {
    SetPanel(*activeContainer_, false);
    Fade(*activeContainer_, 0, animate, containerFadeDuration);
    if (canGoBack) containerBackStack_.push_back(activeContainer_);
  }
  activeContainer_ = nextContainer;
  if (activeContainer_ != nullptr) {
    SetPanel(*activeContainer_, true);
    Fade(*activeContainer_, 1, animate, containerFadeDuration);
  }
  // Worked out after the stack has changed: one stored panel is enough to show the button, and an
  // empty stack shows it just when the screen itself may be left.
  SetShown(backButton, !containerBackStack_.empty() || args_.canExit);
}

void CreateAccountScreenView::ShowContainer(Container container, bool animate, bool canGoBack) {
  const auto index = static_cast<std::size_t>(container);
  const auto panels = Panels();
  // A value beyond the seven panels changes nothing, and the current panel stays.
  if (index >= panels.size()) return;
  ShowContainer(panels[index], animate, canGoBack);
}

// Steps back one panel, or leaves the screen once no panel is stored.
void CreateAccountScreenView::Back() {
  if (!containerBackStack_.empty()) {
    Engine::CanvasGroup* previous = containerBackStack_.back();
    containerBackStack_.pop_back();
    // Passing false keeps the panel being left off the stack. With A stored and B active, A is
    // shown and the stack is empty; storing B would make repeated presses swing between the two.
    ShowContainer(previous, true, false);
    return;
  }
  // The scene's first screen has nowhere to go back to: leaving it would leave no screen at all.
  if (args_.canExit && FromView() != nullptr) ScreenView::Back();
}

void CreateAccountScreenView::OnSignUpClicked() { ShowContainer(Container::SignUp, true, true); }

// A guest can still change their mind, so the panel before stays reachable, unlike after a
// finished sign-in.
void CreateAccountScreenView::OnContinueAsGuestClicked() { ShowCreateProfile(true, ""); }

void CreateAccountScreenView::OnCreateWithEmailClicked() {
  Clear(createEmailInputField);
  SetText(createEmailErrorText, "");
  SetShown(createEmailErrorContainer, false);
  ShowContainer(Container::CreateEmail, true, true);
}

// Both fields and both error areas are emptied before the panel fades in, so a password typed on
// an earlier visit is not there again.
void CreateAccountScreenView::OnSignInClicked() {
  Clear(signInEmailInputField);
  Clear(signInPasswordInputField);
  SetText(signInErrorText, "");
  SetShown(signInErrorContainer, false);
  SetShown(signInPassErrorContainer, false);
  ShowContainer(Container::Login, true, true);
}

// Resets the prompt and the error but leaves the address field as it was.
void CreateAccountScreenView::OnForgotPasswordClicked() {
  SetShown(forgotPasswordEmailSentPrompt, false);
  SetText(forgotPasswordErrorText, "");
  SetShown(forgotPasswordErrorContainer, false);
  ShowContainer(Container::ForgotPassword, true, true);
}

void CreateAccountScreenView::OnForgotPasswordEmailSentOkClicked() { SetShown(forgotPasswordEmailSentPrompt, false); }
void CreateAccountScreenView::OnEditAvatarClicked() { SetShown(avatarPopup, true); }
void CreateAccountScreenView::OnSaveAvatarClicked() { SetShown(avatarPopup, false); }

// Empties the field if it still holds the original name, so the player can type at once; an edited
// name is left alone. OnScreenNameInputLostFocus puts the original back if the field is left
// blank.
void CreateAccountScreenView::OnScreenNameInputFocused() {
  if (screenNameInputField && screenNameInputField->Text() == originalScreenName_) screenNameInputField->SetText("");
}

void CreateAccountScreenView::OnScreenNameInputLostFocus() {
  if (screenNameInputField && Trimmed(screenNameInputField->Text()).empty())
    screenNameInputField->SetText(originalScreenName_);
}

void CreateAccountScreenView::OnDebugSettingsClicked() {
  if (SettingsDialog::Hooks().IsReleaseBuild) return;
  Common::TaskExtensions::WrapErrors(SettingsDialog::Display());
}

// Opens the profile panel with the current name or, if given, a suggested one. The original name
// is taken from the profile even then, so accepting a suggestion counts as a change and
// OnSubmitClicked sends it.
void CreateAccountScreenView::ShowCreateProfile(bool canGoBack, const std::string& overrideScreenName) {
  const Common::IProfileManager* profiles = ServiceLocator::Profiles();
  originalScreenName_ = profiles != nullptr ? profiles->Me().ScreenNameWithoutSuffix() : std::string();
  if (screenNameInputField)
    screenNameInputField->SetText(overrideScreenName.empty() ? originalScreenName_ : overrideScreenName);
  if (avatarProfile) avatarProfile->SetupAsMe();
  SetShown(avatarPopup, false);
  FillAvatarOptions();
  ShowContainer(Container::CreateProfile, true, canGoBack);
}

// Rebuilds the picker: the current avatar first, then the other available icons in random order.
// The old cell reference is dropped at the start, since the grid is about to be filled anew.
void CreateAccountScreenView::FillAvatarOptions() {
  avatarChoices_.clear();
  curSelectedAvatarCell_ = nullptr;
  const auto choice = [this](std::string option, OptionType type) {
    auto cell = std::make_shared<AvatarOptionCellData>();
    cell->Option = std::move(option);
    cell->Type = type;
    cell->Handler = this;
    return cell;
  };
  const Common::IProfileManager* profiles = ServiceLocator::Profiles();
  // Stands in when there is no profile manager. Its empty option is kept out of the list below.
  std::shared_ptr<AvatarOptionCellData> current = choice("", OptionType::Canned);
  if (profiles != nullptr) {
    const Common::PlayerProfile& me = profiles->Me();
    if (me.IsUsingUploadedProfilePicture())
      current = choice(me.AvatarUrl, OptionType::Custom);
    else if (me.IsUsingCannedAvatar())
      current = choice(me.CannedAvatarIcon(), OptionType::Canned);
    else  // a picture by address is sent back as it is; with the canned prefix it would name no icon
      current = choice(me.AvatarUrl, OptionType::Url);
  }
  // Both start equal; OnSubmitClicked later compares them to see whether another avatar was
  // picked.
  curSelectedAvatar_ = current->Option;
  originalAvatar_ = current->Option;
  // Without an avatar there is nothing to keep, and nothing is sent unless one is picked.
  if (!current->Option.empty()) avatarChoices_.push_back(current);
  std::vector<std::string> names =
      profiles != nullptr ? profiles->AvailableProfileImages() : std::vector<std::string>{};
  std::shuffle(names.begin(), names.end(), std::mt19937(Engine::Random::NextSeed()));
  // The current icon already leads the list, so it is skipped here and does not appear twice.
  for (std::string& name : names)
    if (name != current->Option) avatarChoices_.push_back(choice(std::move(name), OptionType::Canned));

  if (!avatarOptions) return;
  // The grid is initialised once, while Populate runs each time the profile panel opens.
  if (!avatarGridInitialized_) {
    avatarOptions->Init();
    avatarGridInitialized_ = true;
  }
  const std::vector<std::shared_ptr<GridCellData>> cells(avatarChoices_.begin(), avatarChoices_.end());
  avatarOptions->Populate(cells);
}

// More than a question: a match also records the cell as the selected one, which
// OnPlayerProfileSelected needs to deselect it and BeginSubmit needs to read the avatar type.
bool CreateAccountScreenView::IsSelected(AvatarOptionCell& cell) {
  const AvatarOptionCellData* option = cell.Option();
  if (option == nullptr || option->Option != curSelectedAvatar_) return false;
  curSelectedAvatarCell_ = cell;
  return true;
}

void CreateAccountScreenView::OnPlayerProfileSelected(AvatarOptionCell& cell) {
  const AvatarOptionCellData* option = cell.Option();
  if (option == nullptr || option->Option == curSelectedAvatar_) return;
  // The former cell must be deselected before the reference is overwritten below. It may be null
  // if no cell has been matched yet.
  if (AvatarOptionCell* previous = curSelectedAvatarCell_.Get()) previous->Deselect();
  curSelectedAvatar_ = option->Option;
  curSelectedAvatarCell_ = cell;
  cell.Select();
  // The card takes the bare icon name.
  if (avatarProfile) avatarProfile->SetProfilePicture(option->Option);
}

// With name and avatar unchanged there is nothing to send, so the set-up finishes without a call.
// Otherwise the length is checked here, and a name that fails does not reach the hook.
void CreateAccountScreenView::OnSubmitClicked() {
  const std::string typed = TextOf(screenNameInputField);
  if (typed == originalScreenName_ && curSelectedAvatar_ == originalAvatar_) {
    FinishedAccountCreation();
    return;
  }
  SetText(submitErrorText, "");
  // LengthError answers a localization key, and an empty one means that the length is accepted.
  if (const std::string error = ScreenNameInput::LengthError(ScreenNameInput::Trim(typed)); !error.empty()) {
    SetText(submitErrorText, Common::Loc::alize(game::General, error));
    return;
  }
  Common::TaskExtensions::WrapErrors(BeginSubmit());
}

Engine::Task<void> CreateAccountScreenView::BeginSubmit() {
  // Stays empty when no cell is selected, which passes the hook no avatar at all rather than an
  // empty one.
  std::optional<std::string> avatar;
  if (const AvatarOptionCellData* selected = curSelectedAvatarCell_ ? curSelectedAvatarCell_->Option() : nullptr) {
    avatar = AvatarOptionCellData::AvatarUrlOf(selected->Type, curSelectedAvatar_);
  }
  const std::string name = Trimmed(TextOf(screenNameInputField));
  BusyOverlayHold overlay;
  co_await ShowLoading(overlay, "screen_name_loading_title");
  // If the hook is unset this default result is kept, and the flow ends in an error text instead
  // of finishing the set-up.
  AccountCallResult result;
  if (const AccountHooks& hooks = AccountHooks::Installed(); hooks.UpdateScreenName) {
    Engine::Task<AccountCallResult> updating = hooks.UpdateScreenName(name, avatar);
    result = co_await updating;
  }
  co_await overlay.Hide();
  if (result.Successful) {
    FinishedAccountCreation();
    co_return;
  }
  // The panel stays open with the typed name in its field, so the player can correct it and submit
  // again.
  SetText(submitErrorText, Common::Loc::alize(game::General, ScreenNameInput::ErrorKey(result.ErrorCode)));
}

Engine::Task<bool> CreateAccountScreenView::ShowLoading(BusyOverlayHold& overlay, const char* titleKey) {
  return overlay.Display(Common::Loc::alize(game::General, titleKey), 0, 0, LoadingAsset);
}

// Waits for the command's task but does not look at its result, so callers go on whatever the
// answer is.
Engine::Task<void> CreateAccountScreenView::FinalizeSetup() {
  Engine::Task<game::PlayerCommandResult> finalized = game::Enqueue(FinalizeAccountSetupCommand::Create());
  co_await finalized;
}

// The common end of the submit and of those sign-in flows that stay on the same account. The
// command is started without waiting for it, and the match check follows directly.
void CreateAccountScreenView::FinishedAccountCreation() {
  Common::TaskExtensions::WrapErrors(FinalizeSetup());
  const Player* player = GameState::Player();
  // Just a player whose counter is 0 is sent into the first match; with a count of 1 or more, or
  // no player loaded, the method ends here.
  if (player == nullptr || player->GetCounterValue(MatchesStartedCounter) != 0) return;
  if (const AccountHooks& hooks = AccountHooks::Installed(); hooks.BeginPlayFtueMatch) {
    hooks.BeginPlayFtueMatch();
  } else {
    Log().Warn("No first match to start after the account set-up");
  }
}

}  // namespace Vevidu::Game
