#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class InputField;
}

namespace Vevidu::Game {

class GameButton;

struct DeleteAccountDialogParams : BaseDialogParams {
  static constexpr const char* Asset = "UI/Dialogs/DeleteAccountDialog";
  DeleteAccountDialogParams() {
    AssetName = Asset;
    IsSystemDialog = true;
  }
};

// Asks the player to type the delete word before the account is deleted on
// the identity service. The delete button is usable only while the typed
// text is one of the accepted words. A deletion ends in a restart; a failed
// one tells the player and keeps the dialog (and the account).
class DeleteAccountDialog : public BaseDialog {
  ENGINE_COMPONENT(DeleteAccountDialog)
  ENGINE_REFS(BaseDialog, InputText, deleteAccountButton)
 public:
  static void Display();

  Engine::Ref<Engine::InputField> InputText;
  Engine::Ref<GameButton> deleteAccountButton;

  void Show() override;
  void OnCancelClicked();
  void OnDeleteAccountClicked();
  // True when the service deleted the account.
  Engine::Task<bool> BeginDeleteAccount();
  // Any accepted word, in any case; the text is not trimmed.
  bool DoesDeleteStringMatch(const std::string& checkString) const;

 protected:
  void OnUpdate() override;

 private:
  // Not a member coroutine, so not the dialog's flow: a deletion that
  // succeeds after the dialog was closed (the back key while the overlay
  // shows) still ends in the restart, and a failed one still says so.
  static Engine::Task<bool> DeleteAccountThenRestart();
  void RefreshDeleteButton();

  std::vector<std::string> _validDeleteStrings;
};

}  // namespace Vevidu::Game
