#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A control that raises onClick when it is clicked while interactable (its
// own flag and every canvas group above it) and active.
class Button : public Component {
  ENGINE_COMPONENT(Button)
  ENGINE_REFS(Component, onClick, targetGraphic)
 public:
  Event<> onClick;
  Ref<Graphic> targetGraphic;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // The own flag, the canvas groups' and the component being active and enabled.
  bool IsInteractable() const;
  // A click as the pointer would make it; false when the button cannot take one.
  bool Press();

 private:
  bool interactable_ = true;
};

}  // namespace Engine
