#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class CanvasGroup;
}  // namespace Engine

namespace Vevidu::Game {

class TextLabel;

class FacebookConnectPromptDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/FacebookConnectPromptDialog";
  FacebookConnectPromptDialogParams() { AssetName = Asset; }

  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// Asks in the game's words before the social-network login; only OK starts
// it. A failed connection the player had approved shows the error alert
// before the dialog closes. Closing answers exactly once, with whether the
// connection was made: false for a close without OK.
class FacebookConnectPromptDialog : public BaseDialog {
  ENGINE_COMPONENT(FacebookConnectPromptDialog)
  ENGINE_REFS(BaseDialog, HeaderText, BodyText, ProfilePictures)
 public:
  static constexpr float PortraitFadeSeconds = 0.5F;
  static constexpr float PortraitSpacingSeconds = 0.25F;

  static Engine::Task<bool> Display();

  Engine::Ref<TextLabel> HeaderText;
  Engine::Ref<TextLabel> BodyText;
  // Faded in one after another, in list order.
  std::vector<Engine::Ref<Engine::CanvasGroup>> ProfilePictures;
  bool DidGrantPermissions = false;

  void Show() override;
  void Close() override;
  void FadeInProfilePictures();
  void OnOkClicked();

 private:
  Engine::Task<void> BeginPrompt();

  std::shared_ptr<Engine::Promise<bool>> promise_;
  bool prompting_ = false;
  bool answered_ = false;
};

}  // namespace Vevidu::Game
