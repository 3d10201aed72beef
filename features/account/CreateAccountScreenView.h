#pragma once

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/profile/AvatarOptionCell.h"
#include "ui/scenes/CreateAccountScreenArgs.h"
#include "ui/scenes/ScreenView.h"

namespace Engine {
class CanvasGroup;
class InputField;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class BusyOverlayHold;
class LanguageDropdown;
class PlayerProfileWidget;
class ScrollingGridView;
class TextLabel;

// The screen on which a player sets the account up: the screen name and
// avatar, an e-mail address, a sign-in by e-mail or social network, the
// forgotten password, a new password from a reset link, and the language.
// It has seven panels, one per mode, of which exactly one is visible and
// usable after Setup; the back stack holds the panels the player may go
// back to. A change of account or language ends in a restart.
class CreateAccountScreenView : public ScreenView, public IAvatarOptionCallback {
  ENGINE_COMPONENT(CreateAccountScreenView)
  ENGINE_REFS(ScreenView, backButton, debugSettingsButton, createAccountContainer, SignUpContainer,
              createProfileContainer, createEmailContainer, signInContainer, forgotPasswordContainer,
              changePasswordContainer, connectFacebookButton, connectAppleButton, connectGoogleButton, avatarProfile,
              avatarPopup, avatarOptions, screenNameInputField, submitErrorText, createEmailInputField,
              createEmailErrorText, createEmailErrorContainer, signInEmailInputField, signInPasswordInputField,
              signInErrorText, signInErrorContainer, signInPassErrorText, signInPassErrorContainer,
              forgotPasswordEmailInputField, forgotPasswordErrorText, forgotPasswordErrorContainer,
              forgotPasswordEmailSentPrompt, changePasswordNewInputField, changePasswordConfirmInputField,
              changePasswordErrorText, changePasswordErrorContainer, LanguageContainer, LanguageDropdown,
              curSelectedAvatarCell_)
 public:
  using Container = CreateAccountContainer;
  using Args = CreateAccountScreenArgs;
  static constexpr const char* Id = "CreateAccount";
  static constexpr const char* LoadingAsset = "SceneElements/LoadingScreen";
  static constexpr int MinPasswordLength = 6;

  // Seconds of a panel fade.
  float containerFadeDuration = 0.25F;

  Engine::Ref<Engine::Node> backButton;
  Engine::Ref<Engine::Node> debugSettingsButton;
  Engine::Ref<Engine::CanvasGroup> createAccountContainer;
  Engine::Ref<Engine::CanvasGroup> SignUpContainer;
  Engine::Ref<Engine::CanvasGroup> createProfileContainer;
  Engine::Ref<Engine::CanvasGroup> createEmailContainer;
  Engine::Ref<Engine::CanvasGroup> signInContainer;
  Engine::Ref<Engine::CanvasGroup> forgotPasswordContainer;
  Engine::Ref<Engine::CanvasGroup> changePasswordContainer;
  Engine::Ref<Engine::Node> connectFacebookButton;
  Engine::Ref<Engine::Node> connectAppleButton;
  Engine::Ref<Engine::Node> connectGoogleButton;
  Engine::Ref<PlayerProfileWidget> avatarProfile;
  Engine::Ref<Engine::Node> avatarPopup;
  // The avatar cells; the first is the current avatar.
  Engine::Ref<ScrollingGridView> avatarOptions;
  Engine::Ref<Engine::InputField> screenNameInputField;
  Engine::Ref<TextLabel> submitErrorText;
  Engine::Ref<Engine::InputField> createEmailInputField;
  Engine::Ref<TextLabel> createEmailErrorText;
  Engine::Ref<Engine::Node> createEmailErrorContainer;
  Engine::Ref<Engine::InputField> signInEmailInputField;
  Engine::Ref<Engine::InputField> signInPasswordInputField;
  Engine::Ref<TextLabel> signInErrorText;
  Engine::Ref<Engine::Node> signInErrorContainer;
  Engine::Ref<TextLabel> signInPassErrorText;
  Engine::Ref<Engine::Node> signInPassErrorContainer;
  Engine::Ref<Engine::InputField> forgotPasswordEmailInputField;
  Engine::Ref<TextLabel> forgotPasswordErrorText;
  Engine::Ref<Engine::Node> forgotPasswordErrorContainer;
  Engine::Ref<Engine::Node> forgotPasswordEmailSentPrompt;
  Engine::Ref<Engine::InputField> changePasswordNewInputField;
  Engine::Ref<Engine::InputField> changePasswordConfirmInputField;
  Engine::Ref<TextLabel> changePasswordErrorText;
  Engine::Ref<Engine::Node> changePasswordErrorContainer;
  Engine::Ref<Engine::Node> LanguageContainer;
  Engine::Ref<Vevidu::Game::LanguageDropdown> LanguageDropdown;
  // The index of the locale in effect among the drop-down's options.
  int currentSelectedLanguage = 0;

  Engine::Task<void> Setup(std::any args) override;
  void Back() override;
  using ScreenView::Back;

  void OnSignUpClicked();
  void OnContinueAsGuestClicked();
  void OnCreateWithEmailClicked();
  void OnSignInClicked();
  void OnForgotPasswordClicked();
  void OnForgotPasswordEmailSentOkClicked();
  void OnEditAvatarClicked();
  void OnSaveAvatarClicked();
  void OnScreenNameInputFocused();
  void OnScreenNameInputLostFocus();
  void OnSubmitClicked();
  void OnCreateEmailSubmitClicked();
  void OnSignInSubmitClicked();
  void OnForgotPasswordSubmitClicked();
  void OnChangePasswordSubmitClicked();
  void OnLanguageChanged(int index);
  void OnConnectWithFacebookClicked();
  void OnConnectWithAppleClicked();
  void OnSignInWithGoogleCLicked();
  void OnDebugSettingsClicked();

  void ShowContainer(Engine::CanvasGroup* nextContainer, bool animate, bool canGoBack);
  void ShowContainer(Container container, bool animate, bool canGoBack);
  void ShowCreateProfile(bool canGoBack, const std::string& overrideScreenName);
  void ShowChangePassword(const std::string& token, const std::string& hash);
  void FinishedAccountCreation();

  // The avatar grid's: whether a cell shows the selected avatar, and a tap on one.
  bool IsSelected(AvatarOptionCell& cell) override;
  void OnPlayerProfileSelected(AvatarOptionCell& cell) override;
  // The grid's choices in order, as the last fill made them.
  const std::vector<std::shared_ptr<AvatarOptionCellData>>& AvatarOptions() const { return avatarChoices_; }
  const std::string& CurrentAvatar() const { return curSelectedAvatar_; }
  AvatarOptionCell* SelectedAvatarCell() const { return curSelectedAvatarCell_.Get(); }

  Engine::Task<void> BeginSubmit();
  Engine::Task<void> CreateEmailSubmit();
  Engine::Task<void> BeginSignIn();
  Engine::Task<void> BeginForgotPasswordSubmit();
  Engine::Task<void> BeginChangePasswordSubmit();
  Engine::Task<void> BeginChangeLanguage();
  Engine::Task<void> BeginFacebookConnect();
  Engine::Task<void> BeginAppleConnect();
  Engine::Task<void> BeginGoogleConnect();

  // White space cut from both ends, as every input is read.
  static std::string Trimmed(const std::string& text);
  // First name and initial from a social network's full name; empty keeps the profile's own.
  static std::string ScreenNameFromFullName(const std::string& fullName);
  // The new-password checks in order: the first failing one's text key, or none.
  static std::optional<std::string> WhyPasswordIsRefused(const std::string& password, const std::string& confirmation);

  const Args& GetArgs() const { return args_; }
  Engine::CanvasGroup* ActiveContainer() const { return activeContainer_; }
  const std::vector<Engine::CanvasGroup*>& BackStack() const { return containerBackStack_; }

 protected:
  // Its language row stands on the banner.
  bool KeepsClearOfTheAdBarItself() const override { return true; }

 private:
  std::array<Engine::CanvasGroup*, 7> Panels() const;
  void FillAvatarOptions();
  void SetUpLanguage();
  // The overlay over the screen while a call runs.
  static Engine::Task<bool> ShowLoading(BusyOverlayHold& overlay, const char* titleKey);
  Engine::Task<void> FinalizeSetup();

  Args args_;
  std::vector<Engine::CanvasGroup*> containerBackStack_;
  Engine::CanvasGroup* activeContainer_ = nullptr;
  std::string originalScreenName_;
  std::string originalAvatar_;
  std::string curSelectedAvatar_;
  // The cell that shows the selection, or none.
  Engine::Ref<AvatarOptionCell> curSelectedAvatarCell_;
  std::vector<std::shared_ptr<AvatarOptionCellData>> avatarChoices_;
  bool avatarGridInitialized_ = false;
  std::string token_;
  std::string hash_;
};

}  // namespace Vevidu::Game
