#pragma once

#include <optional>
#include <utility>

#include "engine/core/Task.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class ATTSoftPromptDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/ATTSoftPromptDialog";

  explicit ATTSoftPromptDialogParams(Engine::Promise<bool> callback) : Callback(std::move(callback)) {
    AssetName = Asset;
    IsSystemDialog = true;
  }

  Engine::Promise<bool> Callback;
};

// The game's own words before the system's tracking request: true when the
// player agreed, false for a cancel or any other close; it answers once.
class ATTSoftPromptDialog : public BaseDialog {
  ENGINE_COMPONENT(ATTSoftPromptDialog)
 public:
  static Engine::Task<bool> Display();

  void Show() override;
  void Close() override;
  void OnConfirmClicked();
  void OnCancelClicked();

 private:
  void Answer(bool answer);

  std::optional<Engine::Promise<bool>> _promise;
};

}  // namespace Vevidu::Game
