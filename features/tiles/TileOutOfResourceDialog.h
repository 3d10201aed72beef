#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class TileOutOfResourceDialogParameters : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/NotEnoughDialog";

  TileOutOfResourceDialogParameters() { AssetName = Asset; }

  std::shared_ptr<Engine::Promise<bool>> Promise;
  // Closed along with this prompt when the player goes to play; may be gone by then.
  Engine::Ref<BaseDialog> ParentDialog;
};

// The prompt shown when a tile costs more than the player holds: its play
// button closes it and the dialog beneath it and starts a match to earn more.
class TileOutOfResourceDialog : public BaseDialog {
  ENGINE_COMPONENT(TileOutOfResourceDialog)
 public:
  static constexpr const char* kMatchSource = "tile_oor";

  static Engine::Task<bool> Display(BaseDialog* parentDialog);

  void Show() override;
  void Close() override;
  void OnPlayClicked();

 private:
  std::shared_ptr<TileOutOfResourceDialogParameters> parameters_;
  std::shared_ptr<Engine::Promise<bool>> promise_;
};

}  // namespace Vevidu::Game
