#pragma once

#include <limits>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/settings/SettingsDialogHooks.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class Slider;
}

namespace Vevidu::Game {

class PlayerPreferencesManager;
class PlayerProfileWidget;
class TextLabel;

struct SettingsDialogParams : BaseDialogParams {
  static constexpr const char* Asset = "UI/Dialogs/SettingsDialog";
  SettingsDialogParams() { AssetName = Asset; }
  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// The device's settings (volumes, haptics, language) under the local
// player's card (name, picture, level) with the account and help entries
// around them. It writes the preferences as the player changes
// them and saves them when it closes; its task answers true only then.
class SettingsDialog : public BaseDialog {
  ENGINE_COMPONENT(SettingsDialog)
  ENGINE_REFS(BaseDialog, MyProfile, ScreenName, ScoreText, PlayerIdLabel, AppVersionLabel, MusicSlider, SoundFxSlider,
              MusicOnIcon, MusicMutedIcon, SoundOnIcon, SoundMutedIcon, HapticsOnIcon, HapticsOffIcon,
              CreateAccountButton, ExistingAccountPanel, ExistingAccountText, FBConnectButton, DeveloperSettingsButton,
              PromoCodesButton, RestorePurchasesOption, SubscriptionInformation, PrivacySettingsButton, LanguageButton,
              LanguageButtonLabel, ChatDebugSection, ChatDebugLabel)
 public:
  static constexpr const char* ClickSound = "ButtonClick";

  static Engine::Task<bool> Display();
  // Filled by the boot; tests replace it.
  static SettingsDialogHooks& Hooks();

  // The local player's card: its name label is `ScreenName` and its picture sits in the card's icon holder.
  Engine::Ref<PlayerProfileWidget> MyProfile;
  Engine::Ref<TextLabel> ScreenName;
  Engine::Ref<TextLabel> ScoreText;
  Engine::Ref<TextLabel> PlayerIdLabel;
  Engine::Ref<TextLabel> AppVersionLabel;
  Engine::Ref<Engine::Slider> MusicSlider;
  Engine::Ref<Engine::Slider> SoundFxSlider;
  Engine::Ref<Engine::Node> MusicOnIcon;
  Engine::Ref<Engine::Node> MusicMutedIcon;
  Engine::Ref<Engine::Node> SoundOnIcon;
  Engine::Ref<Engine::Node> SoundMutedIcon;
  Engine::Ref<Engine::Node> HapticsOnIcon;
  Engine::Ref<Engine::Node> HapticsOffIcon;
  Engine::Ref<Engine::Node> CreateAccountButton;
  Engine::Ref<Engine::Node> ExistingAccountPanel;
  Engine::Ref<TextLabel> ExistingAccountText;
  Engine::Ref<Engine::Node> FBConnectButton;
  Engine::Ref<Engine::Node> DeveloperSettingsButton;
  Engine::Ref<Engine::Node> PromoCodesButton;
  Engine::Ref<Engine::Node> RestorePurchasesOption;
  Engine::Ref<Engine::Node> SubscriptionInformation;
  Engine::Ref<Engine::Node> PrivacySettingsButton;
  Engine::Ref<Engine::Node> LanguageButton;
  Engine::Ref<TextLabel> LanguageButtonLabel;
  Engine::Ref<Engine::Node> ChatDebugSection;
  Engine::Ref<TextLabel> ChatDebugLabel;

  // Volumes that a tap on a muted icon brings back.
  float RestoreMusicVolume = 1.0F;
  float RestoreSFXVolume = 1.0F;
  // Seconds of real time between two sample clicks while dragging.
  float SoundClipRepeatTime = 0.3F;
  float LastClipTime = std::numeric_limits<float>::lowest();

  void Show() override;
  void Close() override;

  void OnMusicSliderVolumeChanged(float value);
  void OnSoundSliderVolumeChanged(float value);
  void OnMusicIconClicked();
  void OnMusicMutedIconClicked();
  void OnSoundIconClicked();
  void OnSoundMutedIconClicked();
  void OnMusicOnClicked();
  void OnMusicOffClicked();
  void OnSFXOnClicked();
  void OnSFXOffClicked();
  void OnHapticsOnClicked();
  void OnHapticsOffClicked();
  void OnCreateAccountClicked();
  void OnAlreadySignedUp();
  void OnFacebookConnectClicked();
  void OnProfileClicked();
  void OnEditProfileClicked();
  void OnSupportButtonClicked();
  void OnTOSClicked();
  void OnPPClicked();
  void OnPrivacySettingsClicked();
  void OnLocaleButtonClicked();
  void OnPromotionCodeClicked();
  void OnDeleteAccountClicked();
  void OnDeveloperSettingsClicked();
  void OnRestorePurchasesClicked();
  void OnSubscriptionInformationClicked();

  void UpdateGenericAccountButtonState();
  void UpdateFBConnectButtonVisibility();
  void UpdatePrivacySettingsButtonVisibility();
  void UpdateProfileData();
  void UpdateScore();
  void LoadFromSettings();

  Engine::Task<void> BeginPrompt();
  Engine::Task<void> OnEditProfileAsync();
  Engine::Task<void> BeginDeleteAccount();
  // The store's answer; the game restarts whatever it is.
  Engine::Task<bool> BeginRestorePurchases();

 protected:
  void OnUpdate() override;

 private:
  void ShowMusicIcons(bool audible);
  void ShowSoundIcons(bool audible);
  void ShowHapticsIcons(bool enabled);
  void Breadcrumb(const std::string& text) const;

  std::shared_ptr<Engine::Promise<bool>> promise_;
};

}  // namespace Vevidu::Game
