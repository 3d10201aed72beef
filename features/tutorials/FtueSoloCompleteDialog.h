/*
 * Declares a dialog whose parameters carry a shared promise from the caller's side to the dialog,
 * which completes it when it goes.
 */
#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class FtueSoloCompleteDialogParameters : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/FtueSoloCompleteDialog";
  explicit FtueSoloCompleteDialogParameters(std::shared_ptr<Engine::Promise<bool>> promise)
      : Promise(std::move(promise)) {
    AssetName = Asset;
  }
  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// Marks the end of the solo tutorial; it only shows and reports its closing.
class FtueSoloCompleteDialog : public BaseDialog {
  ENGINE_COMPONENT(FtueSoloCompleteDialog)
 public:
  static Engine::Task<bool> Display();

  void Show() override;
  void Close() override;

 protected:
  void OnDestroy() override;

 private:
  // Null until Show takes it from the parameters, so Close and OnDestroy check it before
  // answering.
  std::shared_ptr<Engine::Promise<bool>> promise_;
};

}  // namespace Vevidu::Game
