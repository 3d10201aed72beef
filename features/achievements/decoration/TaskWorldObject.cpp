/*
 * Fades an object in or out through one coroutine that Show and Hide share. It jumps to the
 * opposite opacity, waits out the frame and the delay, then starts the fade and waits on
 * `promise_`. The end of the fade completes that promise through AnimatorEvent_OnShowComplete.
 */
#include "features/achievements/decoration/TaskWorldObject.h"

#include "engine/anim/PropertyTweens.h"
#include "engine/fx/GrayscaleEffect.h"
#include "engine/ui/CanvasGroup.h"

namespace Vevidu::Game {

Engine::Task<void> TaskWorldObject::Show(float animDelay) { return Transition(true, animDelay); }

Engine::Task<void> TaskWorldObject::Hide(float animDelay) { return Transition(false, animDelay); }

void TaskWorldObject::SetOpacity(float alpha) {
  if (content) content->alpha = alpha;
}

Engine::Task<void> TaskWorldObject::Transition(bool show, float animDelay) {
  const float end = show ? 1.0f : 0.0f;
  if (!animated || !content) {
    SetOpacity(end);
    co_return;
  }
  SetOpacity(1.0f - end);
  co_await Engine::EndOfFrame();
  if (animDelay > 0) co_await Engine::Delay(static_cast<int>(animDelay * 1000));
  // The object may have been destroyed during the waits above.
  if (IsDestroyed()) co_return;
  promise_.emplace();
  Engine::Task<void> ended = promise_->GetTask();
  // The clip: a fade over its length that raises the end event when done.
  Engine::PropertyTweens::Fade(*content, end, clipSeconds).OnComplete([self = Engine::Ref<TaskWorldObject>(*this)] {
    if (self) self->AnimatorEvent_OnShowComplete();
  });
  co_await ended;
  SetOpacity(end);
}

void TaskWorldObject::AnimatorEvent_OnShowComplete() {
  if (!promise_.has_value()) return;
  // Taken out of the member before it is completed, because the resumed waiter may start the next
  // transition and set `promise_` again.
  Engine::Promise<void> pending = *promise_;
  promise_.reset();
  pending.SetResult();
}

void TaskWorldObject::SetGrayscaleEnabled(bool enabled) {
  if (grayscaleEffect) grayscaleEffect->SetEnabled(enabled);
}

}  // namespace Vevidu::Game
