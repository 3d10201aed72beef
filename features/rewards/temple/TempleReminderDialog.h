#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// The home tab's nudge back into the temple: shown at most every 8 hours (a
// visit to the screen counts as a showing), only while the temple is active
// and the player holds a pickaxe. Its look follows the doors opened.
class TempleReminderDialog : public BaseDialog {
  ENGINE_COMPONENT(TempleReminderDialog)
  ENGINE_REFS(BaseDialog, stateSwitch, pickaxeLabel)
 public:
  static constexpr const char* Asset = "UI/Temple/TempleReminderDialog";
  static constexpr const char* SeenKey = "TempleReminderDialog_Seen";
  static constexpr double QuietHours = 8;

  // True when the reminder was due, shown and closed.
  static Engine::Task<bool> TryDisplay();
  static bool IsDue();
  static void SetSeen();
  static Engine::Task<bool> Display();

  void Show() override;
  void Close() override;
  void Setup();

  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<TextLabel> pickaxeLabel;
};

}  // namespace Vevidu::Game
