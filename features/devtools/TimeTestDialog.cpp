/*
 * Shows game time and real time, local and in UTC, and edits the game's time offset. A change in
 * any selector calls SaveTimeOffset, which joins all four selectors into one TimeSpan, hands it to
 * the time service and reads the stored offset back into the label and the selectors.
 */
#include "features/devtools/TimeTestDialog.h"

#include <fmt/format.h>

#include <cstdlib>

#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/time/DateTime.h"
#include "common/time/ITimeManager.h"
#include "common/time/ITimeOffsetControl.h"
#include "features/devtools/TimeOffsetSelector.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Null when there is no time service or it offers no offset control. The offset then reads as
// zero, and a save sets the selectors back to 0.
ITimeOffsetControl* OffsetControl() { return dynamic_cast<ITimeOffsetControl*>(ServiceLocator::Time()); }

std::string Written(Common::DateTime time) {
  return Common::CultureInfo::CurrentCulture().FormatShortDate(time) +
         fmt::format(" - {:02}:{:02}:{:02}", time.Hour(), time.Minute(), time.Second());
}

void SetLabel(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

std::shared_ptr<TimeTestDialogParams> TimeTestDialog::Display() {
  auto parameters = std::make_shared<TimeTestDialogParams>();
  if (UIManager* ui = UIManager::Installed()) ui->ShowDialog(parameters);
  return parameters;
}

std::string TimeTestDialog::FormatOffset(Common::TimeSpan span) {
  // The sign is written once and the parts are made absolute, so minus 26 hours, with parts -1 and
  // -2, reads "-1.02:00:00".
  const std::string sign = span.Ticks() < 0 ? "-" : "";
  const int days = std::abs(span.Days());
  const std::string dayPart = days != 0 ? std::to_string(days) + "." : "";
  return fmt::format("{}{}{:02}:{:02}:{:02}", sign, dayPart, std::abs(span.Hours()), std::abs(span.Minutes()),
                     std::abs(span.Seconds()));
}

void TimeTestDialog::Show() {
  UpdateTimes();
  UpdateOffset();
  // Init binds the input handlers after UpdateOffset has filled the fields, so on the first Show
  // that filling cannot trigger a save.
  if (DaySelector) DaySelector->Init(*this, 7, -7);
  if (HourSelector) HourSelector->Init(*this, 6, -6);
  if (MinuteSelector) MinuteSelector->Init(*this, 15, -15);
  if (SecondSelector) SecondSelector->Init(*this, 15, -15);
}

void TimeTestDialog::UpdateTimes() {
  // Without a time service the game time falls back to the real time.
  const Common::DateTime gameTime =
      ServiceLocator::Time() != nullptr ? ServiceLocator::Time()->GameTime() : Common::DateTime::UtcNow();
  const Common::DateTime realTime = Common::DateTime::UtcNow();
  SetLabel(CurrentGameTimeLocal, "Game time local: \n" + Written(gameTime.ToLocalTime()));
  SetLabel(CurrentRealTimeLocal, "Real time local: \n" + Written(realTime.ToLocalTime()));
  SetLabel(CurrentGameTimeUTC, "Game time UTC: \n" + Written(gameTime));
  SetLabel(CurrentRealTimeUTC, "Real time UTC: \n" + Written(realTime));
}

void TimeTestDialog::UpdateOffset() {
  ITimeOffsetControl* control = OffsetControl();
  const Common::TimeSpan span = control != nullptr ? control->GetTimeOffset() : Common::TimeSpan::Zero();
  SetLabel(TimeOffset, "Time offset: " + FormatOffset(span));
  if (DaySelector) DaySelector->SetValue(span.Days());
  if (HourSelector) HourSelector->SetValue(span.Hours());
  if (MinuteSelector) MinuteSelector->SetValue(span.Minutes());
  if (SecondSelector) SecondSelector->SetValue(span.Seconds());
}

Common::TimeSpan TimeTestDialog::GetTimeOffsetFromInput() const {
  const auto value = [](const Engine::Ref<TimeOffsetSelector>& selector) { return selector ? selector->Value() : 0; };
  // The parts may exceed their usual range or differ in sign, since the span adds them up: 1 day
  // and -1 hour make 23 hours. A missing selector counts as 0.
  return Common::TimeSpan(value(DaySelector), value(HourSelector), value(MinuteSelector), value(SecondSelector));
}

void TimeTestDialog::SaveTimeOffset() {
  if (ITimeOffsetControl* control = OffsetControl()) control->SetTimeOffset(GetTimeOffsetFromInput());
  // Refills the selectors from the service, so they show the offset in its normal parts and not as
  // it was typed.
  UpdateOffset();
}

void TimeTestDialog::PressResetOffsetButton() {
  // The reset comes first so that both updates below read the new offset.
  if (ITimeOffsetControl* control = OffsetControl()) control->ResetTimeOffset();
  UpdateTimes();
  UpdateOffset();
}

}  // namespace Vevidu::Game
