#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

// The parameters of the race dialogs: the asset, whether the race dialog
// opens in its "starting" look, and a one-shot promise the close completes.
class RaceModeDialogParams : public BaseDialogParams {
 public:
  explicit RaceModeDialogParams(const char* asset, bool isStarting = false)
      : starting(isStarting), promise(std::make_shared<Engine::Promise<bool>>()) {
    AssetName = asset;
  }

  // Shows the dialog with fresh parameters; the task completes when it closes.
  static Engine::Task<bool> Show(const char* asset, bool starting = false);
  // Completes the promise of the dialog's parameters (none: nothing to complete).
  static void Complete(const std::shared_ptr<BaseDialogParams>& parameters, bool result);
  static bool Starting(const std::shared_ptr<BaseDialogParams>& parameters);

  bool starting;
  std::shared_ptr<Engine::Promise<bool>> promise;
};

}  // namespace Vevidu::Game
