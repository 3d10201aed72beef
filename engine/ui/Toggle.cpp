/*
 * Clicks, submits and direct sets all end in Set, which settles the value with the group before it
 * redraws the check mark and raises the event. Enabling enters the toggle in its group's list and
 * disabling takes it out. SetGroup moves it from the old list to the new one.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace Engine {

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
  group_ = group;
  if (group && IsActiveAndEnabled()) group->RegisterToggle(*this);
  if (group && isOn_ && IsActiveAndEnabled()) group->NotifyToggleOn(*this, true);
}

void Toggle::Set(bool on, bool notify) {
  const bool was = isOn_;
  // Written before the group is asked, so AnyTogglesOn does not count this toggle's old value:
  // switching off the last one finds none on, puts true back and, equal to `was`, raises no event.
  isOn_ = on;
  ToggleGroup* group = group_.Get();
  if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    if (isOn_ || (!group->AnyTogglesOn() && !group->allowSwitchOff)) {
      isOn_ = true;
      group->NotifyToggleOn(*this, notify);
    }
  }
  ShowGraphic();
  if (notify && isOn_ != was) onValueChanged.Invoke(isOn_);
}

void Toggle::Flip() {
  if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* check = graphic.Get()) check->SetTint(check->Tint().WithAlpha(isOn_ ? 1 : 0));
}

unsigned Toggle::HandledEvents() const {
  return Selectable::HandledEvents() | PointerEventMask({PointerEventKind::Click, PointerEventKind::Submit});
}

void Toggle::OnPointerClick(PointerEvent& event) {
  if (event.button == 0) Flip();
}

void Toggle::OnSubmit() { Flip(); }

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = group_.Get()) group->RegisterToggle(*this);
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(*this);
  Selectable::OnDisable();
}

}  // namespace Engine
