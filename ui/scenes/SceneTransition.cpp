/*
 * Fades a coloured overlay in and out on a canvas of its own, so that a scene can be swapped
 * behind it. CrossFade makes the component, whose creation makes the canvas, and completes once
 * the overlay is opaque. The caller then changes the scene and calls FadeIn on the result, which
 * reuses the stored half duration and destroys the canvas at the end.
 */
#include "ui/scenes/SceneTransition.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"

namespace Vevidu::Game {
namespace {

// Above every canvas of the boot scene, so the cover hides the scene change.
constexpr int kTransitionSortingOrder = 1000;

// One slot shared by all transitions; creating a new one overwrites it. Being a Ref, it reads as
// null once the node is destroyed.
Engine::Ref<Engine::Node>& TransitionCanvas() {
  static Engine::Ref<Engine::Node> canvas;
  return canvas;
}

float FrameDelta() { return static_cast<float>(Engine::Clock::Main().DeltaTime()); }

}  // namespace

// The component is added before the parent is set, because OnCreate fills the canvas slot that
// SetParent reads.
Engine::Task<SceneTransition*> SceneTransition::CrossFade(float duration, Engine::Color fadeColor) {
  Engine::Node& holder = Engine::Node::Create("Transition");
  auto& transition = holder.AddComponent<SceneTransition>();
  Engine::Promise<SceneTransition*> promise;
  Engine::Task<SceneTransition*> covered = promise.GetTask();
  transition.StartFade(duration, fadeColor, promise);
  holder.SetParent(TransitionCanvas().Get(), false);
  holder.SetAsLastSibling();
  return covered;
}

Engine::Node* SceneTransition::CanvasObject() { return TransitionCanvas().Get(); }

// The canvas is marked persistent so that it outlives the scene change it covers.
void SceneTransition::OnCreate() {
  Engine::NodeBuilder root(Engine::Node::Create("TransitionCanvas"));
  root.Canvas(kTransitionSortingOrder);
  root.Add<Engine::CanvasScaler>();
  root.GetNode().MarkPersistent();
  TransitionCanvas() = &root.GetNode();
}

void SceneTransition::StartFade(float duration, Engine::Color fadeColor, Engine::Promise<SceneTransition*> promise) {
  StartRoutine(FadeOutRoutine(duration, fadeColor, promise));
}

Engine::Task<bool> SceneTransition::FadeIn() {
  Engine::Promise<bool> promise;
  Engine::Task<bool> cleared = promise.GetTask();
  StartRoutine(FadeInRoutine(promise));
  return cleared;
}

float SceneTransition::Alpha() const { return m_image ? m_image->GetColor().a : 0.0F; }

// With a duration of 1 the half is 0.5, so frames of 0.1 s give alphas 0.2, 0.4 and so on up to 1.
// A duration of 0 skips the loop, and with it the division, and covers at once.
Engine::Routine SceneTransition::FadeOutRoutine(float duration, Engine::Color fadeColor,
                                                Engine::Promise<SceneTransition*> promise) {
  m_color = fadeColor;
  m_halfDuration = duration * 0.5F;
  Engine::Node* canvas = TransitionCanvas().Get();
  Engine::NodeBuilder overlay(Engine::Node::Create("", canvas));
  // Touchable, so the overlay takes touches even while it is still nearly clear.
  overlay.Stretch().Image(m_color).Touchable(true);
  overlay.GetNode().SetAsFirstSibling();
  m_overlay = &overlay.GetNode();
  m_image = overlay.Get<Engine::Image>();
  SetAlpha(0);
  float elapsed = 0;
  while (elapsed < m_halfDuration) {
    elapsed += FrameDelta();
    // The clamp matters on a long last frame: 0.6 s elapsed of 0.5 s would give 1.2.
    SetAlpha(std::clamp(elapsed / m_halfDuration, 0.0F, 1.0F));
    co_await Engine::Wait::EndOfFrame();
  }
  SetAlpha(1);
  // Waits out one frame at full alpha, so the opaque cover is in place before the caller starts
  // changing the scene.
  co_await Engine::Wait::EndOfFrame();
  promise.SetResult(this);
}

Engine::Routine SceneTransition::FadeInRoutine(Engine::Promise<bool> promise) {
  float elapsed = 0;
  while (elapsed < m_halfDuration) {
    elapsed += FrameDelta();
    SetAlpha(std::clamp(1 - (elapsed / m_halfDuration), 0.0F, 1.0F));
    co_await Engine::Wait::EndOfFrame();
  }
  SetAlpha(0);
  co_await Engine::Wait::EndOfFrame();
  promise.SetResult(true);
  // Comes last, after the promise is completed: this component's node hangs under the canvas and
  // goes with it.
  if (Engine::Node* canvas = TransitionCanvas().Get()) Engine::Object::Destroy(canvas);
}

// Does nothing before the overlay is made or after it is gone.
void SceneTransition::SetAlpha(float alpha) {
  if (m_image) m_image->SetAlpha(alpha);
}

}  // namespace Vevidu::Game
