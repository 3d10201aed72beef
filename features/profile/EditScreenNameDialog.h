#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class InputField;
}

namespace Vevidu::Game {

class TextLabel;

struct EditScreenNameDialogParams : BaseDialogParams {
  static constexpr const char* Asset = "UI/Dialogs/EditScreenNameDialog";
  EditScreenNameDialogParams() { AssetName = Asset; }
  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// The screen name alone. Its local check reads the input as typed, spaces
// and all; the request sends it trimmed, with no avatar.
class EditScreenNameDialog : public BaseDialog {
  ENGINE_COMPONENT(EditScreenNameDialog)
  ENGINE_REFS(BaseDialog, InputText, ErrorText)
 public:
  // Completes with false once the dialog has closed.
  static Engine::Task<bool> Display();

  Engine::Ref<Engine::InputField> InputText;
  Engine::Ref<TextLabel> ErrorText;

  void Show() override;
  void Close() override;
  void OnSubmitClicked();
  Engine::Task<void> BeginSubmit();

 private:
  void ShowError(const std::string& key);

  std::shared_ptr<Engine::Promise<bool>> promise_;
  std::string startingText_;
};

}  // namespace Vevidu::Game
