#pragma once

#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/tutorials/TutorialGesture.h"
#include "features/tutorials/TutorialTextLayout.h"
#include "game/events/content_ux_scripts.pb.h"
#include "ui/core/BannerSuppression.h"

namespace Engine {
class CanvasGroup;
}

namespace Vevidu::Game {

class AnimatedTextLabel;

// The furniture of one tutorial-overlay step: the narrative text in one of
// three fixed placements, its continue button and a pointing gesture on a
// named element, either following it once (placed on it) or inside it
// (reparented, retried every frame until the element registers). It hides
// the ad bar while it lives and, when hidden, leaves the screen at once and
// is destroyed at the frame's end.
class TutorialOverlay : public Engine::Component {
  ENGINE_COMPONENT(TutorialOverlay)
  ENGINE_REFS(Engine::Component, Underlay, NarrativeText, NarrativeLayouts, Gestures, GestureInstance)
 public:
  static constexpr const char* Asset = "UI/FTUE/TutorialOverlay";

  Engine::Ref<Engine::CanvasGroup> Underlay;
  Engine::Ref<AnimatedTextLabel> NarrativeText;
  std::vector<Engine::Ref<TutorialTextLayout>> NarrativeLayouts;
  std::vector<Engine::Ref<TutorialGesture>> Gestures;
  Engine::Ref<TutorialGesture> GestureInstance;
  bool GestureLayoutRequired = false;

  // Complete on return; null when the template or the first-time layer is missing.
  static Engine::Task<TutorialOverlay*> Create();
  void Display(const game::UXScriptAction& action);
  void BeginHide();

 protected:
  void OnUpdate() override;

 private:
  void LayoutGestures();
  static void HideAndDestroy(Engine::Node& node);

  const game::UXScriptAction* action_ = nullptr;
  BannerSuppression banner_;
};

}  // namespace Vevidu::Game
