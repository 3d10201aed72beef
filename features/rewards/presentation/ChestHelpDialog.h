#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "match/screen/IChestHelpDialog.h"
#include "ui/core/BannerSuppression.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class TextLabel;
class TurnProgressChestView;

class ChestHelpDialogParameters : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/ChestHelpDialog";

  ChestHelpDialogParameters() { AssetName = Asset; }

  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// The help page of the turn-progress chests: the chest widget and, per chest
// tier, the turns that tier needs. Opening it marks it seen.
class ChestHelpDialog : public BaseDialog {
  ENGINE_COMPONENT(ChestHelpDialog)
  ENGINE_REFS(BaseDialog, ChestLabels, ChestView)
 public:
  static constexpr const char* kSeenFlag = IChestHelpDialog::SeenFlag;

  static bool HasSeen();
  static Engine::Task<bool> Display();
  // Lets the chest widget of the match screens open this dialog.
  static void Install();

  void Show() override;
  void Close() override;

  // One per chest tier, in tier order.
  std::vector<Engine::Ref<TextLabel>> ChestLabels;
  Engine::Ref<TurnProgressChestView> ChestView;

 protected:
  void OnDestroy() override;

 private:
  // The ad bar stays hidden while the dialog is open.
  BannerSuppression banner_;
  std::shared_ptr<Engine::Promise<bool>> promise_;
};

}  // namespace Vevidu::Game
