/*
 * Keeps the list of toggles and switches them through Toggle::Set, which in turn asks the group
 * what is allowed. The loops that switch toggles off walk a copy of the list, since a listener run
 * by Set may register or unregister toggles.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace Engine {

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const auto& toggle : toggles_) {
    if (toggle && toggle->IsOn()) on.push_back(toggle.Get());
  }
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allowed = allowSwitchOff;
  // Lifted during the loop, as Set would otherwise turn the last toggle back on.
  allowSwitchOff = true;
  for (const auto& toggle : std::vector<Ref<Toggle>>(toggles_)) {
    if (Toggle* t = toggle.Get()) t->Set(false, notify);
  }
  allowSwitchOff = allowed;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  const bool known =
      std::any_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t.Get() == &toggle; });
  if (!known) toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  // Refs that no longer resolve are swept out as well.
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
  for (const auto& toggle : std::vector<Ref<Toggle>>(toggles_)) {
    Toggle* t = toggle.Get();
    if (t && t != &on && t->IsOn()) t->Set(false, notify);
  }
}

}  // namespace Engine
