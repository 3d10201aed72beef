#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class ToggleGroup;

// An on/off control: a primary click or a submit flips it; its check-mark
// graphic shows while it is on. In a group, turning it on turns the others
// off, and the last one on stays on unless the group allows none.
class Toggle : public Selectable {
  ENGINE_COMPONENT(Toggle)
  ENGINE_REFS(Selectable, graphic, onValueChanged, group_)
 public:
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  // Runs onValueChanged when the value changes.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  unsigned HandledEvents() const override;
  void OnPointerClick(PointerEvent& event) override;
  void OnSubmit() override;

 protected:
  void OnEnable() override;
  void OnStart() override { ShowGraphic(); }  // the check mark may be set after the toggle wakes
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void Flip();
  void ShowGraphic();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace Engine
