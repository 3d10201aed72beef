#pragma once

#include <optional>
#include <string_view>

namespace Engine {

// The standard easing formulas, from time 0..1 to progress (0 at the start,
// 1 at the end; back and elastic overshoot between).
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The one project-wide ease of every tween that names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress at `t`, clamped to 0..1 first.
float EvaluateEase(Ease ease, float t);
// "OutQuad" and so on; nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace Engine
