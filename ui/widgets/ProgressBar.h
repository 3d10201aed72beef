#pragma once

#include <cstdint>
#include <string>

#include "common/text/ILocalizer.h"
#include "engine/core/Task.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class TextLabel;

// A bar of a value out of a total with a localized caption. With a fill
// image it shows the fraction as the image's fill amount; without one it
// sizes the bar rectangle inside its parent, whose width (or height) is the
// full bar, never below the minimum and hidden while it has no size. It keeps
// only the value and total last set; a total of 0 shows an empty bar.
class ProgressBar : public Engine::Component {
  ENGINE_COMPONENT(ProgressBar)
  ENGINE_REFS(Component, progressBar, progressBarFill, progressBarText)
 public:
  static constexpr const char* DefaultProgressLocKey = "progress_bar_label";

  // Its anchors meet in one point, so its size delta is its size.
  Engine::Ref<Engine::Node> progressBar;
  Engine::Ref<Engine::Image> progressBarFill;
  Engine::Ref<TextLabel> progressBarText;
  float minProgressBarWidth = 0;   // canvas units
  float minProgressBarHeight = 0;  // canvas units
  bool fillVertically = false;
  // A key of the General sheet with "{numerator}" and "{denominator}"; empty: the bare value.
  std::string progressLocKey = DefaultProgressLocKey;

  void Setup(std::int32_t cur, std::int32_t total);
  // Store only; nothing is drawn.
  void SetValue(std::int32_t val) { curSetValue_ = val; }
  void SetTotal(std::int32_t total) { curSetTotal_ = total; }
  std::int32_t CurSetValue() const { return curSetValue_; }
  std::int32_t CurSetTotal() const { return curSetTotal_; }

  void SetProgressBarFill(float fraction);
  void SetProgressText(std::int32_t cur, std::int32_t total);
  // The bar's size for a fraction in size mode: at least the minimum, at most the parent's.
  float GetProgressBarWidth(float fraction) const;
  float GetProgressBarHeight(float fraction) const;

  // Animates (ease out-quad) from what is shown to toValue / the total set,
  // after `delay` seconds; completes once the end state is drawn. In size
  // mode the caption changes after the whole seconds of half the duration
  // (none below 2 s), not counting the delay.
  Engine::Task<void> AnimateProgressBar(std::int32_t toValue, float duration, float delay);

 private:
  bool FillMode() const { return static_cast<bool>(progressBarFill); }
  Engine::Vec2 TargetSize(Engine::Node& bar, float fraction) const;

  std::int32_t curSetValue_ = 0;
  std::int32_t curSetTotal_ = 0;
  Common::LocSubstitutions substitutions_{{"numerator", ""}, {"denominator", ""}};
};

}  // namespace Vevidu::Game
