#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/templates/content_grants.pb.h"
#include "ui/core/BannerSuppression.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class StateSwitch;
class TurnProgressChestOverlay;

class ChestOverlayDialogParameters : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/ChestOverlayDialog";

  ChestOverlayDialogParameters(std::shared_ptr<Engine::Promise<bool>> promise, std::string chestType,
                               std::vector<game::Grant> grants, bool systemDialog);

  std::shared_ptr<Engine::Promise<bool>> Promise;
  // A state of the overlay's chest switch: "wood", "silver" or "gold".
  std::string ChestType;
  // Already applied by the caller; a doubled claim applies them once more.
  std::vector<game::Grant> Grants;
};

// Opens a chest whose grants the caller has already applied and reveals them.
// Under the "double_rewards" experiment it offers one doubled claim, paid for
// by a rewarded video, which grants the same list again. Closes itself when
// the player collects; its task completes with true then.
class ChestOverlayDialog : public BaseDialog {
  ENGINE_COMPONENT(ChestOverlayDialog)
  ENGINE_REFS(BaseDialog, ChestOverlay, ButtonsStateSwitch)
 public:
  static constexpr const char* DoubleRewardsExperiment = "double_rewards";
  static constexpr const char* ClaimX2Source = "chest_x2";
  static constexpr int BeforeDoublingMs = 200;
  static constexpr int AfterDoublingMs = 500;
  static constexpr float DoubledPopScale = 1.5F;
  static constexpr float DoubledPopSeconds = 1;

  static Engine::Task<bool> Display(std::string chestType, std::vector<game::Grant> grants, bool systemDialog);

  void Show() override;
  void Close() override;
  // Bound to the doubled-claim button.
  void OnClaimX2Clicked();

  Engine::Ref<TurnProgressChestOverlay> ChestOverlay;
  // "default" and "claim_2x".
  Engine::Ref<StateSwitch> ButtonsStateSwitch;

 protected:
  void OnDestroy() override;

 private:
  // The ad bar stays hidden while the dialog is open.
  BannerSuppression banner_;
  Engine::Task<void> DisplaySequence();
  Engine::Task<void> BeginClaimX2();

  std::shared_ptr<ChestOverlayDialogParameters> parameters_;
  std::shared_ptr<Engine::Promise<bool>> promise_;
  // Set by the first press and never cleared: one doubled claim per dialog.
  bool claiming_ = false;
};

}  // namespace Vevidu::Game
