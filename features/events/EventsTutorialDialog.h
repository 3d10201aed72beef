#pragma once

#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class EventsTutorialDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Events/EventsTutorialDialog";
  EventsTutorialDialogParams() { AssetName = Asset; }
};

// The events feature explained once: its flags are set as it shows, so a
// dialog that was never closed is not shown again either. Closed from the
// lobby, it leads to the events tab.
class EventsTutorialDialog : public BaseDialog {
  ENGINE_COMPONENT(EventsTutorialDialog)
 public:
  static constexpr const char* SeenFlag = "has_seen_events_tutorial";
  static constexpr const char* NewFeatureFlag = "has_seen_events_new_feature";

  static bool ShouldDisplay();
  static void Display();

  void Show() override;
  void OnCloseClicked();
};

}  // namespace Vevidu::Game
