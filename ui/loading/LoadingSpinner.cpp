/*
 * Runs an endless chain of tweens in which each finished phase starts the opposite one, while
 * OnUpdate turns the image independently by frame time. Without an Image no phase starts, and the
 * chain ends if the image is gone when a phase is due.
 */
#include "ui/loading/LoadingSpinner.h"

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"

namespace Vevidu::Game {

void LoadingSpinner::OnStart() { PlayForwards(true); }

void LoadingSpinner::PlayForwards(bool isInitial) {
  Phase(MinFill, MaxFill, true, isInitial ? 0 : ReverseDelay, false);
}

void LoadingSpinner::PlayBackwards() { Phase(MaxFill, MinFill, false, ReverseDelay, true); }

void LoadingSpinner::Phase(float from, float to, bool clockwise, float delay, bool thenForwards) {
  if (!Image) return;
  // Fill and direction are set before the delay, so the pause already shows the next phase's
  // starting state.
  Image->SetFillAmount(from);
  Image->fillClockwise = clockwise;
  const Engine::Ref<LoadingSpinner> self(*this);
  // The tween reads and writes this shared number, not the image. With OutQuint a grow from 0.1 to
  // 0.9 is already near 0.875 at half time.
  auto value = std::make_shared<float>(from);
  phase_ = Engine::Tweens::To<float>([value] { return *value; },
                                     [self, value](float fill) {
                                       *value = fill;
                                       if (self && self->Image) self->Image->SetFillAmount(fill);
                                     },
                                     to, SingleSideSpeed)
               .SetEase(Engine::Ease::OutQuint)
               .Delay(delay)
               .SetTarget(*this)
               .OnComplete([self, thenForwards] {
                 if (!self) return;
                 if (thenForwards) {
                   self->PlayForwards(false);
                 } else {
                   self->PlayBackwards();
                 }
               });
}

void LoadingSpinner::OnUpdate() {
  if (!Image) return;
  Engine::RectTransform& rect = Image->GetNode().Rect();
  Engine::Vec3 euler = rect.LocalEulerAngles();
  euler.z += RotateSpeed * static_cast<float>(Engine::Clock::Main().DeltaTime());
  rect.SetLocalEulerAngles(euler);
}

void LoadingSpinner::OnDestroy() { phase_.Kill(); }

}  // namespace Vevidu::Game
