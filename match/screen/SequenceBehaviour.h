#pragma once

#include <any>
#include <functional>
#include <optional>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace Engine {
class CanvasGroup;
}

namespace Vevidu::Game {

// The base of every overlay that the match screens play over the card table.
// It sits hidden on the screen; the screen shows it, it animates and waits,
// then hides itself and reports back through the callback given to `Show`
// (called first) or the promise made by `ShowAsync` (completed second). The
// owning screen calls `Init`, `ResetUI` and `CleanUp` on every sequence.
// Main thread only.
class SequenceBehaviour : public Engine::Component {
 public:
  using Callback = std::function<void()>;
  using ResultCallback = std::function<void(const std::any&)>;

  // Once, when the owning screen initialises.
  virtual void Init() {}
  // Wraps the callback so that it ignores the result, then shows.
  virtual void Show(Callback onFinished);
  // Stores the callback and resets the elements; making them visible is the subclass's work.
  virtual void Show(ResultCallback onFinished);
  // A fresh promise for an awaited showing; completes at once, without a reset.
  virtual Engine::Task<void> ShowAsync();
  virtual void Hide();
  // The callback with `data`, then the promise of the last `ShowAsync` (once).
  virtual void Hide(const std::any& data);
  // Puts the elements back into their hidden starting state.
  virtual void ResetUI() {}
  // Forgets the caller and stops the routines running on this object; the
  // tasks a sequence started run on.
  virtual void CleanUp();

  // Forces the start opacity, keeps the group from taking input while it
  // fades, and leaves it taking input only after a fade-in. With
  // `setActiveState` the group's object is activated first and, after a
  // fade-out, deactivated.
  Engine::Task<void> FadeAsync(Engine::CanvasGroup* group, bool fadeIn, float duration, bool setActiveState);
  // The same, not awaited; a failure is logged.
  void Fade(Engine::CanvasGroup* group, bool fadeIn, float duration, bool setActiveState);

 protected:
  // Completes once the sequence is hidden after the last `ShowAsync`; at once without one.
  virtual Engine::Task<void> WaitForPromise();

 private:
  ResultCallback onFinished_;
  std::optional<Engine::Promise<bool>> onFinishPromise_;
};

}  // namespace Vevidu::Game
