#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/anim/Tween.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

// A small speech bubble that pops up beside a widget for a moment. A show
// while one is running only changes its text. The bubble is this
// component's own object; with a canvas group it pops in and out.
class Tooltip : public Engine::Component {
  ENGINE_COMPONENT(Tooltip)
  ENGINE_REFS(Engine::Component, TooltipCanvasGroup, TooltipText)
 public:
  void Show(std::string text);
  void ShowLocKey(std::string_view locKey);
  void ShowLocKey(std::int32_t locSheet, std::string_view locKey);
  Engine::Task<void> ShowAsync(std::string text);
  void Hide();
  void KillFadeTween();

  bool IsShowing() const { return isShowing_; }

  Engine::Ref<Engine::CanvasGroup> TooltipCanvasGroup;
  Engine::Ref<TextLabel> TooltipText;
  float FadeDurationSeconds = 0.25F;
  float FullyVisibleDurationSeconds = 1.25F;

 private:
  static int Milliseconds(float seconds) { return static_cast<int>(seconds * 1000); }

  bool isShowing_ = false;
  Engine::Tween fadeTweener_;
};

}  // namespace Vevidu::Game
