/*
 * Shows the player's settings and turns taps and slider moves into stored preferences or calls to
 * the rest of the app. Show fills the labels, icons and buttons from the preferences, the player
 * and the hooks, and the handlers then keep the icons and preferences in step. Whatever lies
 * outside the dialog, such as account screens, the Facebook connection or a restart, is reached
 * through one shared set of hooks, and an unset hook makes its action do nothing or hides its
 * button. Preferences change at once but are saved when the dialog closes. Longer actions run as
 * coroutines started by the click handlers.
 */
#include "features/settings/SettingsDialog.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/device/App.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Slider.h"
#include "features/settings/LocaleDialog.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/ports/IIAPManager.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/device/HapticsManager.h"
#include "ui/device/LocaleUtils.h"
#include "ui/device/PlayerPreferencesManager.h"
#include "ui/device/SoundManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.SettingsDialog"); }

// Accepts an unset node, as SetText does an unset label, so a layout may leave parts out without a
// check at every call.
void SetShown(const Engine::Ref<Engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}
void SetText(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}
// Above the smallest positive float: in effect, above 0.
bool Audible(float volume) { return volume > std::numeric_limits<float>::min(); }

PlayerPreferencesManager* Preferences() { return PlayerPreferencesManager::Installed(); }

// Covers touch screens and mice alike. OnSoundSliderVolumeChanged uses it to tell a drag from a
// change made by code.
bool IsPressing() {
  const Engine::Input& input = Engine::Input::Main();
  return input.TouchCount() > 0 || input.AnyMouseButton();
}

}  // namespace

// One set for the whole process, returned by mutable reference so the app can fill it in.
// LocaleDialog reads the same one.
SettingsDialogHooks& SettingsDialog::Hooks() {
  static SettingsDialogHooks hooks;
  return hooks;
}

Engine::Task<bool> SettingsDialog::Display() {
  auto parameters = std::make_shared<SettingsDialogParams>();
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  // Taken while the promise is still at hand; Show later moves the dialog's side of it into
  // promise_, and Close completes it.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return closed;
}

void SettingsDialog::Breadcrumb(const std::string& text) const {
  if (Hooks().Breadcrumb) Hooks().Breadcrumb(text);
}

void SettingsDialog::Show() {
  Breadcrumb("Opened Settings Dialog");
  if (auto parameters = std::dynamic_pointer_cast<SettingsDialogParams>(BaseParameters()))
    promise_ = parameters->Promise;
  // Without a player record the label keeps the text it had.
  if (const game::Player* record = GameState::PlayerRecord()) SetText(PlayerIdLabel, std::to_string(record->id()));
  // A hook that answers with no version clears the label, while an unset hook leaves it alone.
  if (Hooks().AppVersion) SetText(AppVersionLabel, Hooks().AppVersion().value_or(""));
  SetShown(RestorePurchasesOption, false);
  SetShown(SubscriptionInformation, false);
  UpdateGenericAccountButtonState();
  UpdateFBConnectButtonVisibility();
  UpdatePrivacySettingsButtonVisibility();
  // Sets the icons straight from the stored values. LoadFromSettings below sets them again from
  // the sliders, where there are any.
  if (PlayerPreferencesManager* preferences = Preferences()) {
    ShowMusicIcons(Audible(preferences->MusicVolume()));
    ShowSoundIcons(Audible(preferences->SoundVolume()));
    ShowHapticsIcons(preferences->HapticsEnabled());
  }
  UpdateProfileData();
  LoadFromSettings();
  // Developer settings appear only outside release builds, and the handler checks the same flag
  // again.
  SetShown(DeveloperSettingsButton, !Hooks().IsReleaseBuild);
  SetShown(PromoCodesButton, Feature::IsUnlocked(KnownETs::FeaturePromoCodes));
  SetShown(LanguageButton, Feature::IsUnlocked(KnownETs::FeatureLocalization));
  if (PlayerPreferencesManager* preferences = Preferences())
    SetText(LanguageButtonLabel, LocaleUtils::GetLocaleNameInNativeLanguage(preferences->Locale()));
}

// Saves first: the handlers change the preferences without saving them, so this is where a visit's
// changes are written. Other handlers that leave the dialog call this method too, and so save as
// well.
void SettingsDialog::Close() {
  if (PlayerPreferencesManager* preferences = Preferences()) preferences->Save();
  BaseDialog::Close();
  if (promise_) promise_->TrySetResult(true);
}

// The two icons are shown in turn, so exactly one of them is visible after a call when both are
// set. The sound and haptics versions work alike.
void SettingsDialog::ShowMusicIcons(bool audible) {
  SetShown(MusicOnIcon, audible);
  SetShown(MusicMutedIcon, !audible);
}
void SettingsDialog::ShowSoundIcons(bool audible) {
  SetShown(SoundOnIcon, audible);
  SetShown(SoundMutedIcon, !audible);
}
void SettingsDialog::ShowHapticsIcons(bool enabled) {
  SetShown(HapticsOnIcon, enabled);
  SetShown(HapticsOffIcon, !enabled);
}

void SettingsDialog::UpdateGenericAccountButtonState() {
  // The three parts are used together, so one unset part stops the update.
  if (!CreateAccountButton || !ExistingAccountPanel || !ExistingAccountText) {
    Log().Error("account state button unset, hiding");
    return;
  }
  // An unset hook counts as having no account, and the create button is then offered. A
  // description swaps that button for the panel with the account's text.
  const std::optional<std::string> description =
      Hooks().AccountDescription ? Hooks().AccountDescription() : std::nullopt;
  SetShown(CreateAccountButton, !description);
  SetShown(ExistingAccountPanel, description.has_value());
  if (description) ExistingAccountText->SetText(*description);
}

void SettingsDialog::UpdateFBConnectButtonVisibility() {
  // An unset hook counts as offline, so the button stays hidden until the app supplies one. It
  // needs three things at once: being online, not being connected yet and the feature being
  // unlocked.
  const bool offline = !Hooks().SocialOffline || Hooks().SocialOffline();
  const bool connected = Hooks().FacebookConnected && Hooks().FacebookConnected();
  SetShown(FBConnectButton, !offline && !connected && Feature::IsUnlocked(KnownETs::FeatureFacebookSettingsButton));
}

void SettingsDialog::UpdatePrivacySettingsButtonVisibility() {
  SetShown(PrivacySettingsButton, Hooks().ShouldShowPrivacySettings && Hooks().ShouldShowPrivacySettings());
}

void SettingsDialog::UpdateProfileData() {
  // The card writes the name and loads the picture, and follows the player's profile from then on.
  if (MyProfile) MyProfile->SetupAsMe();
  UpdateScore();
}

// The score shown is the player's level, written with the culture's digit grouping: 1234 becomes
// 1,234 in US English. Without a player the text stays as it was.
void SettingsDialog::UpdateScore() {
  if (Player* player = GameState::Player())
    SetText(ScoreText, Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{player->PlayerLevel()}));
}

void SettingsDialog::LoadFromSettings() {
  PlayerPreferencesManager* preferences = Preferences();
  if (preferences == nullptr) return;
  // Set without notifying, so filling in the stored values does not run the change handlers, which
  // would write the preferences again and could play the click.
  if (MusicSlider) MusicSlider->SetValueWithoutNotify(preferences->MusicVolume());
  if (SoundFxSlider) SoundFxSlider->SetValueWithoutNotify(preferences->SoundVolume());
  // Read back from the slider, so the icons match what it shows; the stored volume serves only
  // when there is no slider.
  const float sound = SoundFxSlider ? SoundFxSlider->Value() : preferences->SoundVolume();
  // A silent volume is not remembered. With 0 stored, the restore value keeps what it had, so the
  // muted icon can still bring sound back.
  if (Audible(sound)) RestoreSFXVolume = sound;
  ShowSoundIcons(Audible(sound));
  const float music = MusicSlider ? MusicSlider->Value() : preferences->MusicVolume();
  if (Audible(music)) RestoreMusicVolume = music;
  ShowMusicIcons(Audible(music));
  ShowHapticsIcons(preferences->HapticsEnabled());
}

// Stores the value at every move of the slider, so the volume follows the drag; the save waits for
// Close.
void SettingsDialog::OnMusicSliderVolumeChanged(float value) {
  ShowMusicIcons(Audible(value));
  if (PlayerPreferencesManager* preferences = Preferences()) preferences->SetMusicVolume(value);
}

void SettingsDialog::OnSoundSliderVolumeChanged(float value) {
  ShowSoundIcons(Audible(value));
  if (PlayerPreferencesManager* preferences = Preferences()) preferences->SetSoundVolume(value);
  const float now = Engine::Clock::Main().RealtimeSinceStartup();
  // A drag reports many values, so the click plays only if more than SoundClipRepeatTime has
  // passed since the last one. Changes made with nothing pressed stay silent. The preference is
  // already set above, so the click is heard at the new volume.
  if (!IsPressing() || now - LastClipTime <= SoundClipRepeatTime) return;
  LastClipTime = now;
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(ClickSound);
}

// Remembers the volume and then moves the slider to 0. SetValue, unlike the quiet setter in
// LoadFromSettings, lets the change handler store the 0 and switch the icons, so neither is done
// here.
void SettingsDialog::OnMusicIconClicked() {
  if (!MusicSlider) return;
  // Must come before SetValue(0), or the value to return to would be 0.
  RestoreMusicVolume = MusicSlider->Value();
  MusicSlider->SetValue(0);
}
void SettingsDialog::OnMusicMutedIconClicked() {
  // Returns to the volume kept by the last mute or, if there was none, to the last audible one
  // loaded.
  if (MusicSlider) MusicSlider->SetValue(RestoreMusicVolume);
}
void SettingsDialog::OnSoundIconClicked() {
  if (!SoundFxSlider) return;
  RestoreSFXVolume = SoundFxSlider->Value();
  SoundFxSlider->SetValue(0);
}
void SettingsDialog::OnSoundMutedIconClicked() {
  if (SoundFxSlider) SoundFxSlider->SetValue(RestoreSFXVolume);
}

// The handler named after the off state turns the setting on.
void SettingsDialog::OnMusicOffClicked() {
  Breadcrumb("Toggled Music On");
  // Turns on at full volume, not at the remembered one that the slider icons use.
  if (PlayerPreferencesManager* preferences = Preferences()) preferences->SetMusicVolume(1);
  ShowMusicIcons(true);
}
void SettingsDialog::OnMusicOnClicked() {
  Breadcrumb("Toggled Music Off");
  if (PlayerPreferencesManager* preferences = Preferences()) preferences->SetMusicVolume(0);
  ShowMusicIcons(false);
}
void SettingsDialog::OnSFXOffClicked() {
  Breadcrumb("Toggled SFX On");
  if (PlayerPreferencesManager* preferences = Preferences()) preferences->SetSoundVolume(1);
  ShowSoundIcons(true);
}
void SettingsDialog::OnSFXOnClicked() {
  Breadcrumb("Toggled SFX Off");
  if (PlayerPreferencesManager* preferences = Preferences()) preferences->SetSoundVolume(0);
  ShowSoundIcons(false);
}
// Haptics play only while enabled: on first, then the success pattern; the failure pattern, then off.
void SettingsDialog::OnHapticsOffClicked() {
  Breadcrumb("Toggled Haptics On");
  if (PlayerPreferencesManager* preferences = Preferences()) preferences->SetHapticsEnabled(true);
  if (HapticsManager* haptics = ServiceLocator::Haptics())
    haptics->PlayExpression(HapticsExpression::NotificationSuccess);
  ShowHapticsIcons(true);
}
void SettingsDialog::OnHapticsOnClicked() {
  Breadcrumb("Toggled Haptics Off");
  if (HapticsManager* haptics = ServiceLocator::Haptics())
    haptics->PlayExpression(HapticsExpression::NotificationFailure);
  if (PlayerPreferencesManager* preferences = Preferences()) preferences->SetHapticsEnabled(false);
  ShowHapticsIcons(false);
}

// Closes first, which saves the preferences and completes the dialog's task before the account
// screen opens. The hooks are static, so the call after Close needs nothing from this dialog.
void SettingsDialog::OnCreateAccountClicked() {
  Close();
  if (Hooks().OpenAccountScreen) Hooks().OpenAccountScreen("CreateEmail");
}
void SettingsDialog::OnAlreadySignedUp() {
  Close();
  if (Hooks().OpenAccountScreen) Hooks().OpenAccountScreen("Login");
}

// A click handler cannot await, so the coroutine is started here and its errors go to WrapErrors.
// The other asynchronous handlers do the same.
void SettingsDialog::OnFacebookConnectClicked() { Common::TaskExtensions::WrapErrors(BeginPrompt()); }

// Ends in one of three ways: success refreshes the dialog, a refusal by the player ends quietly,
// and a failure after the player approved shows an alert.
Engine::Task<void> SettingsDialog::BeginPrompt() {
  if (!Hooks().ConnectFacebook) co_return;
  Engine::Task<SettingsDialogHooks::ConnectResult> connecting = Hooks().ConnectFacebook();
  const SettingsDialogHooks::ConnectResult result = co_await connecting;
  if (result.Successful) {
    // Asks the hooks again, so the connect button goes away once they report the connection, and
    // the profile card is set up afresh.
    UpdateFBConnectButtonVisibility();
    UpdateProfileData();
    co_return;
  }
  // Someone who cancelled knows why nothing happened, so no error is shown.
  if (!result.PlayerApproved) co_return;
  const std::string header = Common::Loc::alize(game::General, "fb_connect_error_title");
  const std::string body = Common::Loc::alize(game::General, "fb_connect_error_body");
  co_await AlertDialog::Display(header, body, "", true);
}

void SettingsDialog::OnProfileClicked() {
  // Opens the details before closing, the reverse of the account handlers.
  if (Hooks().OpenPlayerDetails) Hooks().OpenPlayerDetails();
  Close();
}

void SettingsDialog::OnEditProfileClicked() { Common::TaskExtensions::WrapErrors(OnEditProfileAsync()); }

Engine::Task<void> SettingsDialog::OnEditProfileAsync() {
  if (Hooks().EditProfile) {
    Engine::Task<void> editing = Hooks().EditProfile();
    co_await editing;
  }
  // Runs after the editing task has finished, so the card shows the edited profile. It also runs
  // when there is no hook, where it just refreshes.
  UpdateProfileData();
}

void SettingsDialog::OnSupportButtonClicked() {
  if (Hooks().SupportMail) Hooks().SupportMail();
}

void SettingsDialog::OnTOSClicked() {
  // An empty address means that no page is configured, and the tap does nothing.
  if (!Hooks().TermsOfUseUrl.empty()) Engine::App::OpenUrl(Hooks().TermsOfUseUrl);
}
void SettingsDialog::OnPPClicked() {
  if (!Hooks().PrivacyPolicyUrl.empty()) Engine::App::OpenUrl(Hooks().PrivacyPolicyUrl);
}

void SettingsDialog::OnPrivacySettingsClicked() {
  if (Hooks().OpenPrivacySettings) Hooks().OpenPrivacySettings();
  UpdatePrivacySettingsButtonVisibility();
  Close();
}

// The returned task is dropped on purpose: the language dialog handles its own confirmation and
// restart, and the settings stay open meanwhile.
void SettingsDialog::OnLocaleButtonClicked() { (void)LocaleDialog::Display(); }

void SettingsDialog::OnPromotionCodeClicked() {
  Close();
  if (Hooks().OpenPromotionCodes) Hooks().OpenPromotionCodes();
}

void SettingsDialog::OnDeleteAccountClicked() { Common::TaskExtensions::WrapErrors(BeginDeleteAccount()); }

// The settings stay open behind the question, so cancelling leads back to them. The deletion flow
// opens only after a yes.
Engine::Task<void> SettingsDialog::BeginDeleteAccount() {
  const std::string header = Common::Loc::alize(game::General, "confirm_delete_account_header");
  const std::string body = Common::Loc::alize(game::General, "confirm_delete_account_body");
  const std::string confirm = Common::Loc::alize(game::General, "confirm_delete_account_confirm");
  const std::string cancel = Common::Loc::alize(game::General, "confirm_delete_account_cancel");
  const bool confirmed =
      co_await ConfirmDialog::DisplayAsync(ConfirmDisposition::Warning, header, body, confirm, cancel, false);
  if (confirmed && Hooks().OpenDeleteAccount) Hooks().OpenDeleteAccount();
}

void SettingsDialog::OnDeveloperSettingsClicked() {
  // The button is hidden in a release build; a stray call there opens nothing.
  if (Hooks().IsReleaseBuild) return;
  Close();
  if (Hooks().OpenDeveloperSettings) Hooks().OpenDeveloperSettings();
}

void SettingsDialog::OnSubscriptionInformationClicked() {
  Breadcrumb("Opened Subscription Info");
  Close();
  if (Hooks().OpenSubscriptionInformation) Hooks().OpenSubscriptionInformation();
}

void SettingsDialog::OnRestorePurchasesClicked() { Common::TaskExtensions::WrapErrors(BeginRestorePurchases()); }

// The overlay is a local object, so it is held for as long as this coroutine runs. Without a store
// the answer stays false, but the restart still follows.
Engine::Task<bool> SettingsDialog::BeginRestorePurchases() {
  Breadcrumb("Restored Purchases");
  // A literal title: the store's restore runs before any text could be reloaded.
  BusyOverlayHold overlay;
  co_await overlay.Display("Restoring Purchases", 0, 0, LoadingScreen::DefaultAsset);
  bool restored = false;
  if (IIAPManager* store = ServiceLocator::IapManager()) restored = co_await store->RecoverPurchases();
  // Restarted whatever the store answered, the overlay up until then, so the restored goods are read afresh.
  if (Hooks().Restart) Hooks().Restart();
  co_return restored;
}

// Refreshes the chat debug line, which is for non-release builds only.
void SettingsDialog::OnUpdate() {
  if (Hooks().IsReleaseBuild) {
    // Checks the state first, so an already hidden section is not switched off again at every
    // update.
    if (ChatDebugSection && ChatDebugSection->ActiveSelf()) ChatDebugSection->SetActive(false);
    return;
  }
  const std::optional<SettingsDialogHooks::ChatReading> reading =
      Hooks().ChatStatus ? Hooks().ChatStatus() : std::nullopt;
  // No reading, or no hook to give one, hides the section and leaves its text as it was.
  SetShown(ChatDebugSection, reading.has_value());
  if (!reading) return;
  // With status Connected, 1234 players and 85 ms, US English gives "Connected: 1,234 players
  // online. 85ms latency." Only the player count gets digit grouping.
  SetText(ChatDebugLabel, reading->SocketStatus + ": " +
                              Common::CultureInfo::CurrentCulture().FormatN0(reading->PlayersOnline) +
                              " players online. " + std::to_string(reading->LatencyMilliseconds) + "ms latency.");
}

}  // namespace Vevidu::Game
