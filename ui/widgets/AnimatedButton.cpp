/*
 * Turns a pointer click into a delayed press. With a tap at 0 s, the animation is triggered at
 * once, onClick follows at 0.1 s, and taps are dropped until 0.5 s.
 */
#include "ui/widgets/AnimatedButton.h"

#include "common/hub/ServiceLocator.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Node.h"
#include "ui/device/SoundManager.h"

namespace Vevidu::Game {

void AnimatedButton::OnStart() { animator_ = GetComponent<Engine::Animator>(); }

unsigned AnimatedButton::HandledEvents() const { return Engine::PointerEventMask({Engine::PointerEventKind::Click}); }

void AnimatedButton::OnPointerClick(Engine::PointerEvent& event) {
  if (event.button != 0 || !interactable || inputBlocked_) return;
  // Set before Press, so the block holds even if Press returns early because the button is
  // inactive.
  inputBlocked_ = true;
  Press();
  Engine::Tweens::DelayedCall(
      InputBlockSeconds, [this] { inputBlocked_ = false; }, Engine::TimeBase::Unscaled)
      .SetTarget(*this);
}

void AnimatedButton::Press() {
  // Looks only at the active state: a direct call works even while interactable is false or input
  // is blocked.
  if (!IsActiveAndEnabled()) return;
  if (animator_) animator_->SetTrigger("Pressed");
  Engine::Tweens::DelayedCall(
      ClickDelaySeconds, [this] { Click(); }, Engine::TimeBase::Unscaled)
      .SetTarget(*this);
}

void AnimatedButton::Click() {
  // The sound is optional; onClick is raised without a sound manager too.
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("ButtonClick");
  onClick.Invoke();
}

}  // namespace Vevidu::Game
