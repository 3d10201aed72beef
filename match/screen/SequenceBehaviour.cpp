/*
 * Carries an overlay's showing from its start to its report back, and fades canvas groups. `Show`
 * stores a callback and `ShowAsync` a promise, independently of each other, and `Hide` serves
 * whichever is set. `CleanUp` drops both, so a later `Hide` reports to no one.
 */
#include "match/screen/SequenceBehaviour.h"

#include <stdexcept>
#include <utility>

#include "common/TaskExtensions.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace Vevidu::Game {

void SequenceBehaviour::Show(Callback onFinished) {
  // An empty callback still makes a non-empty wrapper, so the test for it has to sit inside.
  Show(ResultCallback([onFinished = std::move(onFinished)](const std::any&) {
    if (onFinished) onFinished();
  }));
}

void SequenceBehaviour::Show(ResultCallback onFinished) {
  onFinished_ = std::move(onFinished);
  ResetUI();
}

Engine::Task<void> SequenceBehaviour::ShowAsync() {
  onFinishPromise_.emplace();
  return Engine::CompletedTask();
}

Engine::Task<void> SequenceBehaviour::WaitForPromise() {
  if (!onFinishPromise_) return Engine::CompletedTask();
  Engine::Task<bool> hidden = onFinishPromise_->GetTask();
  // The task is a parameter, not a capture: parameters live in the coroutine's frame, while
  // captures would die with the temporary lambda.
  return [](Engine::Task<bool> task) -> Engine::Task<void> { co_await task; }(std::move(hidden));
}

void SequenceBehaviour::Hide() { Hide(std::any{}); }

void SequenceBehaviour::Hide(const std::any& data) {
  // Taken first: a callback that shows the sequence again makes a new promise.
  std::optional<Engine::Promise<bool>> promise = onFinishPromise_;
  if (onFinished_) {
    // Called through a copy, since the callback may call `Show` or `CleanUp` and so replace
    // `onFinished_` while it runs.
    ResultCallback callback = onFinished_;
    callback(data);
  }
  if (promise) promise->TrySetResult(true);
}

void SequenceBehaviour::CleanUp() {
  onFinished_ = nullptr;
  onFinishPromise_.reset();
  StopAllRoutines();
}

Engine::Task<void> SequenceBehaviour::FadeAsync(Engine::CanvasGroup* group, bool fadeIn, float duration,
                                                bool setActiveState) {
  if (group == nullptr) throw std::invalid_argument("A sequence faded without a group");
  // The group may be destroyed during the fade; the reference then yields null and the end state
  // is skipped.
  Engine::Ref<Engine::CanvasGroup> held(group);
  if (setActiveState) group->GetNode().SetActive(true);
  group->alpha = fadeIn ? 0.0F : 1.0F;
  group->blocksRaycasts = false;
  group->interactable = false;
  co_await Engine::PropertyTweens::Fade(*group, fadeIn ? 1.0F : 0.0F, duration).Completion();
  Engine::CanvasGroup* after = held.Get();
  if (after == nullptr) co_return;
  after->blocksRaycasts = fadeIn;
  after->interactable = fadeIn;
  if (setActiveState && !fadeIn) after->GetNode().SetActive(false);
}

void SequenceBehaviour::Fade(Engine::CanvasGroup* group, bool fadeIn, float duration, bool setActiveState) {
  Common::TaskExtensions::WrapErrors(FadeAsync(group, fadeIn, duration, setActiveState));
}

}  // namespace Vevidu::Game
