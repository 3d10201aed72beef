#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A control that raises onClick when clicked with the primary pointer button
// or submitted, while active and interactable.
class Button : public Selectable {
  ENGINE_COMPONENT(Button)
  ENGINE_REFS(Selectable, onClick)
 public:
  Event<> onClick;

  // A click as the pointer would make it; false when the button cannot take one.
  bool Press();
  // A pointer enter, then a submit, sent through the event system, as if clicked.
  void SimulateClick();

  unsigned HandledEvents() const override;
  void OnPointerClick(PointerEvent& event) override;
  void OnSubmit() override;
};

}  // namespace Engine
