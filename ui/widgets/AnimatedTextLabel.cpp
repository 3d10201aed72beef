/*
 * Forwards each call to the text animator on the same node, looked up anew every time, so an
 * animator added or removed later is respected.
 */
#include "ui/widgets/AnimatedTextLabel.h"

#include "engine/scene/Node.h"
#include "engine/ui/TextAnimator.h"

namespace Vevidu::Game {

Engine::TextAnimator* AnimatedTextLabel::Animator() const { return GetComponent<Engine::TextAnimator>(); }

void AnimatedTextLabel::TriggerAnimIfRelevant() {
  Engine::TextAnimator* animator = Animator();
  // An animator that begins on start is left alone, as it plays by itself.
  if (animator && !animator->beginOnStart) animator->PlayAtEndOfFrame();
}

void AnimatedTextLabel::PlayImmediate() {
  if (Engine::TextAnimator* animator = Animator()) animator->Play();
}

void AnimatedTextLabel::SkipAnimation() {
  Engine::TextAnimator* animator = Animator();
  if (!animator) return;
  // A self-playing animator is skipped at once; the other kind is skipped at the end of the frame.
  if (animator->beginOnStart) {
    animator->SkipToEnd();
  } else {
    animator->SkipAtEndOfFrame();
  }
}

}  // namespace Vevidu::Game
