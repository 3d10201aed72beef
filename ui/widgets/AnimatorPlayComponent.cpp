/*
 * Ties an animator's enabled flag to this component's own, so playback ends when the component is
 * disabled.
 */
#include "ui/widgets/AnimatorPlayComponent.h"
#include "engine/scene/Node.h"

namespace Vevidu::Game {

void AnimatorPlayComponent::Play() {
  // The found animator is kept in the field, so later calls and Stop use the same one.
  if (!Animator) Animator = GetComponent<Engine::Animator>();
  if (!Animator) return;
  // Stop leaves the animator disabled, so it is enabled again before the state is entered.
  Animator->SetEnabled(true);
  Animator->Play(AnimationState);
}

void AnimatorPlayComponent::Stop() {
  if (Animator) Animator->SetEnabled(false);
}

void AnimatorPlayComponent::OnEnable() {
  if (PlayAutomatically) Play();
}

void AnimatorPlayComponent::OnDisable() { Stop(); }

}  // namespace Vevidu::Game
