#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

// The parameters of the season's starting and reminder dialogs: the season's
// own asset and a one-shot promise that the dialog's close completes with
// true, and a dialog that could not open with false.
class SeasonalAchievementDialogParams : public BaseDialogParams {
 public:
  explicit SeasonalAchievementDialogParams(std::string asset);

  // Shows the dialog at `asset`; the task completes when it closes. A path that names no template completes
  // with false at once, so the caller knows nothing opened.
  static Engine::Task<bool> Show(const std::string& asset);
  // Completes the promise of the dialog's parameters (none: nothing to complete).
  static void Complete(const std::shared_ptr<BaseDialogParams>& parameters);

  void Abandon() override;

  std::shared_ptr<Engine::Promise<bool>> Promise;
};

}  // namespace Vevidu::Game
