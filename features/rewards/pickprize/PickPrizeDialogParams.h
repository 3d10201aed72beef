#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "game/templates/content_grants.pb.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

// The parameters of pick-a-prize's dialogs: the asset, a one-shot promise
// that the dialog's close completes, and what the dialog shows.
class PickPrizeDialogParams : public BaseDialogParams {
 public:
  explicit PickPrizeDialogParams(const char* asset) : Promise(std::make_shared<Engine::Promise<bool>>()) {
    AssetName = asset;
  }

  // Shows the dialog; the task completes with the answer of its close.
  static Engine::Task<bool> Show(std::shared_ptr<PickPrizeDialogParams> parameters);
  static Engine::Task<bool> Show(const char* asset);
  // Completes the promise of the dialog's parameters (none: nothing to complete).
  static void Complete(const std::shared_ptr<BaseDialogParams>& parameters, bool answer);
  static const PickPrizeDialogParams* Of(const std::shared_ptr<BaseDialogParams>& parameters);

  std::shared_ptr<Engine::Promise<bool>> Promise;
  // The rewards at stake or won (lose and rewards dialogs).
  std::vector<game::Grant> Rewards;
  // Stages from the current one to the next jackpot (exit dialog).
  std::int32_t StagesTillJackpot = 0;
};

}  // namespace Vevidu::Game
