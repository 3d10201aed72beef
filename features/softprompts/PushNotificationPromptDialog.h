#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class TextLabel;

class PushNotificationPromptDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/PushNotificationPromptDialog";
  PushNotificationPromptDialogParams() { AssetName = Asset; }

  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// Asks in the game's words before the system's notification permission
// request; only OK makes that request. Closing answers exactly once, with
// whether the permission was obtained: false for a close without OK.
class PushNotificationPromptDialog : public BaseDialog {
  ENGINE_COMPONENT(PushNotificationPromptDialog)
  ENGINE_REFS(BaseDialog, HeaderText, BodyText)
 public:
  static Engine::Task<bool> Display();

  Engine::Ref<TextLabel> HeaderText;
  Engine::Ref<TextLabel> BodyText;
  bool DidGrantPermissions = false;

  void Show() override;
  void Close() override;
  void OnOkClicked();

 private:
  Engine::Task<void> BeginPrompt();

  std::shared_ptr<Engine::Promise<bool>> promise_;
  bool prompting_ = false;
  bool answered_ = false;
};

}  // namespace Vevidu::Game
