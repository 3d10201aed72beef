#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Toggle;

// At most one of its toggles is on; unless `allowSwitchOff`, one stays on.
class ToggleGroup : public Component {
  ENGINE_COMPONENT(ToggleGroup)
  ENGINE_REFS(Component, toggles_)
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  // Every toggle off, whatever `allowSwitchOff` says.
  void SetAllTogglesOff(bool notify = true);

 private:
  friend class Toggle;
  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  // `on` was turned on: the others go off.
  void NotifyToggleOn(Toggle& on, bool notify);

  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Engine
