#pragma once

#include "engine/core/Task.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

// How a run works; shown once, when the screen first opens, and from its help button.
class PickPrizeTutorialDialog : public BaseDialog {
  ENGINE_COMPONENT(PickPrizeTutorialDialog)
 public:
  static constexpr const char* Asset = "UI/PickPrize/PickPrizeTutorialDialog";
  static constexpr const char* SeenFlag = "has_seen_pick_prize_tutorial";

  static bool ShouldDisplay();
  static Engine::Task<bool> Display();
  static void SetSeen();

  void Show() override;
  void Close() override;
};

}  // namespace Vevidu::Game
