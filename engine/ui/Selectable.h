#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {

// The base of the controls. It is interactable when its own flag and every
// canvas group above it allow it, and shows its state on its target graphic:
// a colour tint fading over `fadeDuration` of real time, a sprite swap (the
// target must be an Image; its own sprite is the normal one), or an
// animation trigger raised by name for an animator to take. The primary
// pointer's press selects it. Its pointer handlers are virtual, so a game
// control extends them.
class Selectable : public Component, public PointerHandler {
  ENGINE_COMPONENT(Selectable)
  ENGINE_REFS(Component, targetGraphic, animationTriggered)
 public:
  enum class Transition { None, ColorTint, SpriteSwap, Animation };
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
  struct Colors {
    Color normal = Color::White();
    Color highlighted = Color(0.96f, 0.96f, 0.96f);
    Color pressed = Color(0.78f, 0.78f, 0.78f);
    Color selected = Color(0.96f, 0.96f, 0.96f);
    Color disabled = Color(0.78f, 0.78f, 0.78f, 0.5f);
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds of real time
  };
  struct Sprites {
    std::shared_ptr<Sprite> highlighted, pressed, selected, disabled;
  };
  struct Triggers {
    std::string normal = "Normal", highlighted = "Highlighted", pressed = "Pressed", selected = "Selected",
                disabled = "Disabled";
  };

  Transition transition = Transition::ColorTint;
  Colors colors;
  Sprites sprites;
  Triggers triggers;
  Ref<Graphic> targetGraphic;
  // Raised with the trigger's name on each change of state under the animation transition.
  Event<std::string> animationTriggered;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // The own flag and every canvas group above.
  bool IsInteractable() const;
  State CurrentState() const;
  bool IsPointerInside() const { return pointerInside_; }
  bool IsPointerDown() const { return pointerDown_; }
  bool HasSelection() const { return hasSelection_; }
  // Makes it the event system's selected object.
  void Select();
  // Pointer and selection marks cleared and the normal look shown at once.
  void ResetVisualState();

  unsigned HandledEvents() const override;
  void OnPointerEnter(PointerEvent& event) override;
  void OnPointerExit(PointerEvent& event) override;
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  static constexpr unsigned kSelectableEvents =
      PointerEventMask({PointerEventKind::Enter, PointerEventKind::Exit, PointerEventKind::Down, PointerEventKind::Up,
                        PointerEventKind::Select, PointerEventKind::Deselect});

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  // Shows `state`: at once, or fading where the transition fades.
  virtual void ApplyState(State state, bool instant);
  // The animation transition's hook; raises animationTriggered.
  virtual void TriggerAnimation(const std::string& trigger);
  void Refresh(bool instant = false);

 private:
  void StartTint(Color to, bool instant);
  void SwapSprite(State state);

  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
  bool shownOnce_ = false;
  State shown_ = State::Normal;
  Color tintFrom_ = Color::White();
  Color tintTo_ = Color::White();
  float fadeLeft_ = 0;
};

}  // namespace Engine
