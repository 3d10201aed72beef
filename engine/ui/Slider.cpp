/*
 * Turns pointer positions into a value and the value into anchors for the fill and the handle. A
 * press or drag goes through UpdateDrag to SetNormalizedValue and SetValue, which clamps, moves
 * the visuals and then raises the event. The grab offset set on pointer down is used by the drags
 * that follow it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

namespace {

float& AxisOf(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

const Camera* EventCamera(const Node& node) {
  auto* canvas = node.GetComponentInParent<Canvas>();
  return canvas ? canvas->DrawingCamera() : nullptr;
}

}  // namespace

float Slider::Clamp(float value) const {
  // std::clamp needs its bounds in order, and minValue may be the larger one. In a range from 10
  // to 0, a value of 7 has the normalized value (7 - 10) / (0 - 10) = 0.3.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  value = std::clamp(value, lo, hi);
  return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
  const float clamped = Clamp(value);
  if (clamped == value_) return;
  value_ = clamped;
  // Before the event, so that listeners find the fill and handle already at the new value.
  UpdateVisuals();
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Clamp(value);
  UpdateVisuals();
}

float Slider::NormalizedValue() const { return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue); }

void Slider::SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * normalized); }

void Slider::UpdateVisuals() {
  const int axis = AxisIndex();
  // For a normalized 0.25 running right to left, `at` is 0.75: the fill spans 0.75 to 1 and the
  // handle sits at 0.75.
  const float at = Reversed() ? 1 - NormalizedValue() : NormalizedValue();
  if (Node* fill = fillRect.Get()) {
    Vec2 min{0, 0}, max{1, 1};
    if (Reversed()) {
      AxisOf(min, axis) = at;
    } else {
      AxisOf(max, axis) = at;
    }
    fill->Rect().SetAnchors(min, max);
    fill->Rect().SetOffsetMin({0, 0});
    fill->Rect().SetOffsetMax({0, 0});
  }
  if (Node* handle = handleRect.Get()) {
    Vec2 min = handle->Rect().AnchorMin(), max = handle->Rect().AnchorMax();
    // Both anchors meet at one point on the sliding axis; those of the other axis keep their
    // values.
    AxisOf(min, axis) = AxisOf(max, axis) = at;
    handle->Rect().SetAnchors(min, max);
  }
}

Node& Slider::Track() const {
  if (Node* handle = handleRect.Get(); handle && handle->Parent()) return *handle->Parent();
  if (Node* fill = fillRect.Get(); fill && fill->Parent()) return *fill->Parent();
  return GetNode();
}

unsigned Slider::HandledEvents() const {
  return Selectable::HandledEvents() | PointerEventMask({PointerEventKind::InitializeDrag, PointerEventKind::Drag});
}

void Slider::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (event.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
  // Cleared on each accepted press, so that a press on the track does not use the offset of an
  // earlier grab.
  grabOffset_ = {};
  Node* handle = handleRect.Get();
  const Camera* camera = EventCamera(GetNode());
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle->Rect(), event.position, camera)) {
    if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(handle->Rect(), event.position, camera)) {
      // A grab 4 units right of the handle's centre stores 4, which UpdateDrag subtracts again, so
      // the handle does not jump to centre itself on the pointer. The press alone leaves the value
      // as it is.
      grabOffset_ = *local - handle->Rect().GetRect().Center();
    }
  } else {
    UpdateDrag(event);
  }
}

void Slider::OnInitializeDrag(PointerEvent& event) { event.useDragThreshold = false; }

void Slider::OnDrag(PointerEvent& event) {
  if (event.button == 0 && IsActiveAndEnabled() && IsInteractable()) UpdateDrag(event);
}

void Slider::UpdateDrag(const PointerEvent& event) {
  Node& track = Track();
  const auto local =
      RectTransformUtility::ScreenPointToLocalPointInRectangle(track.Rect(), event.position, EventCamera(GetNode()));
  if (!local) return;
  const Rect r = track.Rect().GetRect();
  const int axis = AxisIndex();
  Vec2 point = *local - grabOffset_;
  const float size = axis == 0 ? r.width : r.height;
  if (size <= 0) return;
  const float start = axis == 0 ? r.XMin() : r.YMin();
  // On a track that starts at -100 and is 200 wide, a point at 50 gives 150 / 200 = 0.75, or a
  // value of 0.25 when reversed. Points past either end stop at that end.
  const float t = std::clamp((AxisOf(point, axis) - start) / size, 0.0f, 1.0f);
  SetNormalizedValue(Reversed() ? 1 - t : t);
}

}  // namespace Engine
