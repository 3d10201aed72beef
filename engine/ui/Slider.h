#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Node;

// A value between a minimum and a maximum; setting it runs onValueChanged.
// The primary pointer sets it by pressing and dragging along its direction
// (grabbing the handle keeps where it was grabbed). Its fill child (when
// given) is stretched from the start up to the value and its handle sits at
// the value, both within their parents; the pointer is read in the handle's
// parent, else the fill's, else the slider's own rectangle.
class Slider : public Selectable {
  ENGINE_COMPONENT(Slider)
  ENGINE_REFS(Selectable, onValueChanged, fillRect, handleRect)
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Event<float> onValueChanged;
  Ref<Node> fillRect;
  Ref<Node> handleRect;

  float Value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); runs the event when it changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  unsigned HandledEvents() const override;
  void OnPointerDown(PointerEvent& event) override;
  void OnInitializeDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;

 private:
  float Clamp(float value) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEvent& event);
  Node& Track() const;
  bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  int AxisIndex() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }

  float value_ = 0;
  Vec2 grabOffset_;
};

}  // namespace Engine
