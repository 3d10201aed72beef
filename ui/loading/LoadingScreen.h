#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

// The modal busy overlay: a titled panel with pulsing dots that fades in on
// the system canvas, above the dialogs. There is one process-wide overlay,
// reached through the static operations, so overlapping waits share it: a
// second Display only retitles it and the first Hide closes it for everyone.
// A view may also embed its own overlay object and drive it directly.
class LoadingScreen : public Engine::Component {
  ENGINE_COMPONENT(LoadingScreen)
  ENGINE_REFS(Engine::Component, LoadingScreenCanvasGroup, LoadingScreenTitle, Dots)
 public:
  static constexpr const char* DefaultAsset = "SceneElements/LoadingScreen";
  static constexpr float FadeSeconds = 0.25F;
  static constexpr float DotPulseSeconds = 0.5F;
  static constexpr float DotStaggerSeconds = 0.25F;

  // Shows the overlay, or retitles the live one and completes at once. The
  // task completes with true after the fade-in and at least `minWaitTime` ms;
  // it faults when the overlay cannot be created.
  static Engine::Task<bool> Display(std::string title, int minWaitTime, int showDelay, std::string assetPath);
  // Closes the live overlay, if any, with its fade-out; always true.
  static Engine::Task<bool> Hide();
  // Closes the live overlay, if any, without animation.
  static void HideImmediate();
  // The live overlay, or null.
  static LoadingScreen* Instance();

  // False only when the overlay was hidden during its show delay.
  virtual Engine::Task<bool> DisplayInstance(std::string title, int showDelay);
  virtual Engine::Task<bool> HideInstance();
  Engine::Task<bool> DisplayInstance() { return DisplayInstance("", 0); }
  void HideInstanceImmediate();
  bool Displayed() const { return displayed_; }

  Engine::Ref<Engine::CanvasGroup> LoadingScreenCanvasGroup;
  Engine::Ref<TextLabel> LoadingScreenTitle;
  std::vector<Engine::Ref<Engine::Image>> Dots;

 private:
  void SetTitle(std::string title);
  void StartDots();

  bool displayed_ = false;
  bool dotsAnimStarted_ = false;
};

}  // namespace Vevidu::Game
