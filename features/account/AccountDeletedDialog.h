#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class TextLabel;

struct AccountDeletedDialogParams : BaseDialogParams {
  static constexpr const char* Asset = "UI/Dialogs/AccountDeletedDialog";
  AccountDeletedDialogParams() {
    AssetName = Asset;
    IsSystemDialog = true;
  }
  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// Tells the player, during the start-up, that the account no longer exists.
// Nothing closes it: its one button answers the start-up step, which forgets
// the device's identity and restarts as a new installation.
class AccountDeletedDialog : public BaseDialog {
  ENGINE_COMPONENT(AccountDeletedDialog)
  ENGINE_REFS(BaseDialog, HeaderText, BodyText, ButtonText)
 public:
  // Answers true once the player chose to start over; never false.
  static Engine::Task<bool> Display();

  Engine::Ref<TextLabel> HeaderText;
  Engine::Ref<TextLabel> BodyText;
  Engine::Ref<TextLabel> ButtonText;

  void Show() override;
  void Close() override {}
  void OnEscapePressed() override {}
  void OnStartOverClicked();

 private:
  std::shared_ptr<Engine::Promise<bool>> promise_;
};

}  // namespace Vevidu::Game
