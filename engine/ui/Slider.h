#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Node;

// A value between a minimum and a maximum; setting it runs onValueChanged.
// Its fill child (when given) is stretched from the left up to the value.
class Slider : public Component {
  ENGINE_COMPONENT(Slider)
  ENGINE_REFS(Component, onValueChanged, fillRect)
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Event<float> onValueChanged;
  Ref<Node> fillRect;

  float Value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); runs the event when it changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;

 private:
  float Clamp(float value) const;
  void UpdateFill();

  float value_ = 0;
};

}  // namespace Engine
