/*
 * Declares a developer dialog that shows four clock labels beside one selector each for days,
 * hours, minutes and seconds. OnUpdate goes straight to UpdateTimes, so the labels are refreshed
 * on updates and need no button press.
 */
#pragma once

#include <memory>
#include <string>

#include "common/time/TimeSpan.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class ITimeOffsetControl;
class TextLabel;
class TimeOffsetSelector;

class TimeTestDialogParams : public BaseDialogParams {
 public:
  // The same path stands in TimeTestDialog::AssetPath below, so a moved asset means changing both.
  TimeTestDialogParams() { AssetName = "UI/Dialogs/TimeTestDialog"; }
};

// Shows the game and device clocks and lets the developer shift the game
// clock by days, hours, minutes and seconds.
class TimeTestDialog : public BaseDialog {
  ENGINE_COMPONENT(TimeTestDialog)
  ENGINE_REFS(BaseDialog, CurrentGameTimeLocal, CurrentRealTimeLocal, CurrentGameTimeUTC, CurrentRealTimeUTC,
              TimeOffset, DaySelector, HourSelector, MinuteSelector, SecondSelector)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/TimeTestDialog";

  static std::shared_ptr<TimeTestDialogParams> Display();
  // [-][d.]hh:mm:ss
  static std::string FormatOffset(Common::TimeSpan span);

  // These names are repeated in the ENGINE_REFS list above; keep the two in step when a reference
  // is added or renamed.
  Engine::Ref<TextLabel> CurrentGameTimeLocal;
  Engine::Ref<TextLabel> CurrentRealTimeLocal;
  Engine::Ref<TextLabel> CurrentGameTimeUTC;
  Engine::Ref<TextLabel> CurrentRealTimeUTC;
  Engine::Ref<TextLabel> TimeOffset;
  Engine::Ref<TimeOffsetSelector> DaySelector;
  Engine::Ref<TimeOffsetSelector> HourSelector;
  Engine::Ref<TimeOffsetSelector> MinuteSelector;
  Engine::Ref<TimeOffsetSelector> SecondSelector;

  void Show() override;
  void PressResetOffsetButton();
  void SaveTimeOffset();
  Common::TimeSpan GetTimeOffsetFromInput() const;

 protected:
  void OnUpdate() override { UpdateTimes(); }

 private:
  void UpdateTimes();
  void UpdateOffset();
};

}  // namespace Vevidu::Game
