#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {

class Node;

// Moves its content within its viewport (its own node unless set) when the
// primary pointer drags it or the wheel turns, horizontally, vertically or
// both. Elastic content may be pulled past its edges and springs back over
// about `elasticity` seconds; clamped content stops at them; with inertia a
// released drag goes on at its velocity, slowing by `decelerationRate` a
// second. The normalized position runs 0 to 1 on each axis: 0 shows the
// content's left / bottom end, 1 its right / top end. Content smaller than
// the viewport keeps to it as its pivot says. The drag handlers are virtual
// so that a view can raise its own events after this handling.
class ScrollRect : public Component, public PointerHandler {
  ENGINE_COMPONENT(ScrollRect)
  ENGINE_REFS(Component, content, viewport, onValueChanged)
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<Node> content;
  Ref<Node> viewport;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // the share of velocity left after a second
  float scrollSensitivity = 60;     // viewport units a wheel notch
  // The normalized position, each time the content moves.
  Event<Vec2> onValueChanged;

  Vec2 Velocity() const { return velocity_; }
  void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }
  // Moves the content by `delta` as if it had always stood there: a drag in
  // progress and the velocity go on unchanged (a looping list re-centres so).
  void ShiftContent(Vec2 delta);

  Vec2 NormalizedPosition();
  void SetNormalizedPosition(Vec2 position);
  float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOn(0, value); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOn(1, value); }

  unsigned HandledEvents() const override;
  void OnInitializeDrag(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;
  void OnScroll(PointerEvent& event) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 Size() const { return max - min; }
  };

  Node& View() const;
  void UpdateBounds();
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 position);
  void SetNormalizedPositionOn(int axis, float value);
  bool LocalPointer(Vec2 screen, Vec2& local) const;
  void ReportIfMoved();

  Bounds view_;
  Bounds content_;
  Vec2 velocity_;
  bool dragging_ = false;
  bool scrolling_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 previousPosition_;
  Bounds previousContent_;
  Bounds previousView_;
};

}  // namespace Engine
