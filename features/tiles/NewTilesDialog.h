#pragma once

#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class NewTilesDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/NewTilesDialog";

  NewTilesDialogParams() { AssetName = Asset; }
};

// Tells the player that new tiles arrived; showing it marks it seen.
class NewTilesDialog : public BaseDialog {
  ENGINE_COMPONENT(NewTilesDialog)
 public:
  static constexpr const char* kSeenFlag = "has_seen_new_tiles";

  static void Display();
  static bool ShouldDisplay();

  void Show() override;
};

}  // namespace Vevidu::Game
