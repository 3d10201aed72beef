/*
 * Reduces four flags (own interactable flag, pointer inside, pointer down, selection) to one state
 * and shows it on the target graphic. The event handlers and SetInteractable change a flag and
 * then call Refresh, which passes the state on to ApplyState when it differs from the one last
 * shown. For a tint, StartTint records the two ends of a fade and OnUpdate carries it out.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace Engine {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  Refresh();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::EffectiveInteractable(GetNode()); }

// The order of the tests is the priority: a disabled control stays Disabled under a press, and a
// pressed one that is also selected and hovered shows Pressed.
Selectable::State Selectable::CurrentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_) return State::Pressed;
  if (hasSelection_) return State::Selected;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::Select() { EventSystem::Main().SetSelected(&GetNode()); }

void Selectable::ResetVisualState() {
  pointerInside_ = pointerDown_ = hasSelection_ = false;
  Refresh(true);
}

unsigned Selectable::HandledEvents() const { return kSelectableEvents; }

void Selectable::OnPointerEnter(PointerEvent&) {
  pointerInside_ = true;
  Refresh();
}

void Selectable::OnPointerExit(PointerEvent&) {
  pointerInside_ = false;
  Refresh();
}

void Selectable::OnPointerDown(PointerEvent& event) {
  if (event.button != 0) return;
  pointerDown_ = true;  // first, so that the selection does not show for a moment
  if (IsInteractable()) Select();
  Refresh();
}

void Selectable::OnPointerUp(PointerEvent& event) {
  if (event.button != 0) return;
  pointerDown_ = false;
  Refresh();
}

void Selectable::OnSelect() {
  hasSelection_ = true;
  Refresh();
}

void Selectable::OnDeselect() {
  hasSelection_ = false;
  Refresh();
}

void Selectable::OnEnable() { Refresh(true); }

void Selectable::OnDisable() {
  pointerInside_ = pointerDown_ = hasSelection_ = false;
  Refresh(true);
}

void Selectable::OnUpdate() {
  Refresh();  // the groups above may have changed
  if (fadeLeft_ <= 0) return;
  fadeLeft_ = std::max(0.0f, fadeLeft_ - static_cast<float>(Clock::Main().UnscaledDeltaTime()));
  if (Graphic* graphic = targetGraphic.Get()) {
    // The floor keeps the division finite if fadeDuration is set to 0 while a fade runs. With a
    // duration of 0.1 and 0.04 left, the lerp factor is 1 - 0.4 = 0.6.
    const float duration = std::max(colors.fadeDuration, 1e-6f);
    graphic->SetTint(Color::Lerp(tintFrom_, tintTo_, 1 - fadeLeft_ / duration));
  }
}

// shownOnce_ lets the first call through even when the state is Normal, the value shown_ starts
// with. An instant call applies the state again even if it has not changed.
void Selectable::Refresh(bool instant) {
  const State state = CurrentState();
  if (shownOnce_ && state == shown_ && !instant) return;
  shownOnce_ = true;
  shown_ = state;
  ApplyState(state, instant);
}

void Selectable::ApplyState(State state, bool instant) {
  switch (transition) {
    case Transition::None: break;
    case Transition::ColorTint: {
      // Indexed by the State value, so the order must follow the enum's, as in the trigger and
      // sprite arrays below.
      const Color pick[] = {colors.normal, colors.highlighted, colors.pressed, colors.selected, colors.disabled};
      StartTint(pick[static_cast<int>(state)] * colors.colorMultiplier, instant);
      break;
    }
    case Transition::SpriteSwap: SwapSprite(state); break;
    case Transition::Animation: {
      const std::string* pick[] = {&triggers.normal, &triggers.highlighted, &triggers.pressed, &triggers.selected,
                                   &triggers.disabled};
      TriggerAnimation(*pick[static_cast<int>(state)]);
      break;
    }
  }
}

// The node's animator takes the state's trigger; the other states' triggers
// are cleared so that a quick press and release cannot leave a stale one.
void Selectable::TriggerAnimation(const std::string& trigger) {
  if (auto* animator = GetComponent<Animator>()) {
    for (const std::string* other :
         {&triggers.normal, &triggers.highlighted, &triggers.pressed, &triggers.selected, &triggers.disabled}) {
      animator->ResetTrigger(*other);
    }
    animator->SetTrigger(trigger);
  }
  // Runs with or without an animator on the node.
  animationTriggered.Invoke(trigger);
}

void Selectable::StartTint(Color to, bool instant) {
  Graphic* graphic = targetGraphic.Get();
  if (!graphic) return;
  // The fade starts from the tint now on the graphic, so a change of state halfway through another
  // fade goes on without a jump.
  tintFrom_ = graphic->Tint();
  tintTo_ = to;
  fadeLeft_ = instant ? 0 : colors.fadeDuration;
  if (fadeLeft_ <= 0) graphic->SetTint(to);
}

void Selectable::SwapSprite(State state) {
  auto* image = dynamic_cast<Image*>(targetGraphic.Get());
  if (!image) return;
  // The null entry for Normal takes the override away, so the image's own sprite shows.
  const std::shared_ptr<Sprite> pick[] = {nullptr, sprites.highlighted, sprites.pressed, sprites.selected,
                                          sprites.disabled};
  image->SetOverrideSprite(pick[static_cast<int>(state)]);
}

}  // namespace Engine
