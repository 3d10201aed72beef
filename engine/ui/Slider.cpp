#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace Engine {

float Slider::Clamp(float value) const {
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  value = std::clamp(value, lo, hi);
  return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
  const float clamped = Clamp(value);
  if (clamped == value_) return;
  value_ = clamped;
  UpdateFill();
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Clamp(value);
  UpdateFill();
}

float Slider::NormalizedValue() const { return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue); }

void Slider::UpdateFill() {
  if (Node* fill = fillRect.Get()) {
    fill->Rect().SetAnchors({0, 0}, {NormalizedValue(), 1});
    fill->Rect().SetOffsetMin({0, 0});
    fill->Rect().SetOffsetMax({0, 0});
  }
}

}  // namespace Engine
