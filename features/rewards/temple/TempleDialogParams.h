#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

// The parameters of the temple's dialogs: the asset and a one-shot promise
// that the dialog's close completes with true.
class TempleDialogParams : public BaseDialogParams {
 public:
  explicit TempleDialogParams(const char* asset) : Promise(std::make_shared<Engine::Promise<bool>>()) {
    AssetName = asset;
  }

  // Shows the dialog with fresh parameters; the task completes when it closes.
  static Engine::Task<bool> Show(const char* asset);
  // Completes the promise of the dialog's parameters (none: nothing to complete).
  static void Complete(const std::shared_ptr<BaseDialogParams>& parameters);

  std::shared_ptr<Engine::Promise<bool>> Promise;
};

}  // namespace Vevidu::Game
