#pragma once

#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

// How the ladder works, opened from the journey screen's help button.
class DuelJourneyTutorialDialog : public BaseDialog {
  ENGINE_COMPONENT(DuelJourneyTutorialDialog)
 public:
  static constexpr const char* Asset = "UI/DuelJourney/DuelJourneyTutorialDialog";

  // Shows it and returns at once.
  static void Display();
};

}  // namespace Vevidu::Game
