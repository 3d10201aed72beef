#pragma once

#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

// What the decoration feature is about; shown once by itself and on demand.
class DecorateTutorialDialog : public BaseDialog {
  ENGINE_COMPONENT(DecorateTutorialDialog)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/DecorateTutorialDialog";
  static void Display();
  void OnCloseClicked() { Close(); }
};

}  // namespace Vevidu::Game
