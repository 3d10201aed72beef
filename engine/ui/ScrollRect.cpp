/*
 * Scrolls by changing the content's anchored position, while limits are judged on view_ and
 * content_, both measured in the view's local space. These bounds are a cache: UpdateBounds must
 * run after a move or layout change and before CalculateOffset or a normalized position is worked
 * out. Pointer handlers move the content during the frame; the late update then springs or glides
 * it, samples the drag's velocity and reports the change. That order matters, because reporting
 * overwrites the previous position from which the velocity is taken.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

namespace {

float& AxisOf(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content pulled `overStretch` past its edge shows: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  const float sign = overStretch < 0 ? -1.0f : 1.0f;
  // The result nears viewSize but does not reach it. With a view of 800, a pull of 300 shows as
  // about 137: 300 * 0.55 / 800 = 0.206, and (1 - 1 / 1.206) * 800.
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring towards `target` that takes about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps an elasticity of 0 from dividing by zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 for a long frame too, so the spring does not
  // blow up.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the output has reached or crossed the target from the side it started on; stopping
  // there keeps the edge from being passed again.
  if ((target - current > 0) == (output > target)) {  // overshot
    output = target;
    velocity = 0;
  }
  return output;
}

// The tolerance keeps rounding noise from counting as a move.
bool Same(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f; }

}  // namespace

Node& ScrollRect::View() const {
  Node* view = viewport.Get();
  return view ? *view : GetNode();
}

unsigned ScrollRect::HandledEvents() const {
  return PointerEventMask({PointerEventKind::InitializeDrag, PointerEventKind::BeginDrag, PointerEventKind::Drag,
                           PointerEventKind::EndDrag, PointerEventKind::Scroll});
}

// Measures the content's world corners in view space, so its scale and rotation are taken in.
// Without content both bounds are equal, and nothing is out of place.
void ScrollRect::UpdateBounds() {
  Node& view = View();
  const Rect v = view.Rect().GetRect();
  view_ = {{v.XMin(), v.YMin()}, {v.XMax(), v.YMax()}};
  Node* node = content.Get();
  if (!node) {
    content_ = view_;
    return;
  }
  const Mat4 toView = view.Rect().WorldToLocal();
  // Inverted infinities, so the first corner sets both ends.
  Vec2 lo{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  Vec2 hi = -lo;
  for (const Vec3& corner : node->Rect().GetWorldCorners()) {
    const Vec2 p = toView.MultiplyPoint(corner).XY();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content smaller than the view counts as the view's size, kept where its pivot says.
  Vec2 size = hi - lo;
  Vec2 centre = (lo + hi) * 0.5f;
  const Vec2 pivot = node->Rect().Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = AxisOf(view_.Size(), axis) - AxisOf(size, axis);
    if (excess > 0) {
      // Grows the bounds away from the pivot. A 200-high content with pivot 1 at the top of a view
      // spanning -400 to 400 has its centre at 300; the excess of 600 moves that to 300 - 600 *
      // 0.5 = 0, so the bounds match the view and the content rests at the top.
      AxisOf(centre, axis) -= excess * (AxisOf(pivot, axis) - 0.5f);
      AxisOf(size, axis) = AxisOf(view_.Size(), axis);
    }
  }
  content_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// The correction that brings the content back to its limits once it has moved by `delta`; zero on
// an axis that is within them or does not scroll. If the content's top would stand at 300 under a
// view top of 400, offset.y is 100.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vec2 min = content_.min, max = content_.max;
  if (horizontal) {
    min.x += delta.x;
    max.x += delta.x;
    if (min.x > view_.min.x) {
      offset.x = view_.min.x - min.x;
    } else if (max.x < view_.max.x) {
      offset.x = view_.max.x - max.x;
    }
  }
  if (vertical) {
    min.y += delta.y;
    max.y += delta.y;
    // The top edge first: a short list rests at its top.
    if (max.y < view_.max.y) {
      offset.y = view_.max.y - max.y;
    } else if (min.y > view_.min.y) {
      offset.y = view_.min.y - min.y;
    }
  }
  return offset;
}

// Leaves a locked axis where it is, whatever the caller worked out for it, and refreshes the
// bounds after a real move.
void ScrollRect::SetContentPosition(Vec2 position) {
  Node* node = content.Get();
  if (!node) return;
  const Vec2 current = node->Rect().AnchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (Same(position, current)) return;
  node->Rect().SetAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::ShiftContent(Vec2 delta) {
  Node* node = content.Get();
  if (!node) return;
  node->Rect().SetAnchoredPosition(node->Rect().AnchoredPosition() + delta);
  // The drag's origin and the velocity sample move along; otherwise the next drag event would undo
  // the shift and the next late update would take it for speed. The previous bounds are not
  // shifted, so the move is still reported.
  contentStart_ += delta;
  previousPosition_ += delta;
  UpdateBounds();
}

// Leaves `local` untouched and returns false when the screen point has no place on the view's
// plane.
bool ScrollRect::LocalPointer(Vec2 screen, Vec2& local) const {
  auto* canvas = GetNode().GetComponentInParent<Canvas>();
  const auto point = RectTransformUtility::ScreenPointToLocalPointInRectangle(
      View().Rect(), screen, canvas ? canvas->DrawingCamera() : nullptr);
  if (point) local = *point;
  return point.has_value();
}

void ScrollRect::OnInitializeDrag(PointerEvent& event) {
  // Stops content that is still gliding before the drag takes hold.
  if (event.button == 0) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEvent& event) {
  if (event.button != 0 || !IsActiveAndEnabled() || !content) return;
  UpdateBounds();
  if (!LocalPointer(event.position, pointerStart_)) return;
  // Both starting points are kept so that each drag event places the content from them, without
  // adding up errors.
  contentStart_ = content->Rect().AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEvent& event) {
  if (!dragging_ || event.button != 0 || !IsActiveAndEnabled() || !content) return;
  Vec2 local;
  if (!LocalPointer(event.position, local)) return;
  UpdateBounds();
  Vec2 position = contentStart_ + (local - pointerStart_);
  // The offset first puts the content on its edge; elastic movement then gives part of the pull
  // back. Dragged from 0 to -300 in a view of 800, the offset is 300, the position returns to 0
  // and then becomes about -137.
  const Vec2 offset = CalculateOffset(position - content->Rect().AnchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view_.Size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view_.Size().y);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEvent& event) {
  if (event.button == 0) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEvent& event) {
  if (!IsActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vec2 delta = event.scrollDelta;
  // A wheel of the other axis serves a view that scrolls one way only.
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    // The sign turns because a wheel turned down should move the content left, showing what lies
    // to the right.
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = -delta.y;
    delta.y = 0;
  }
  // Turning the wheel up shows what lies above: the content moves down.
  Vec2 position = content->Rect().AnchoredPosition() - delta * scrollSensitivity;
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->Rect().AnchoredPosition());
  // Softens the spring in this frame's late update.
  scrolling_ = true;
  SetContentPosition(position);
}

void ScrollRect::OnEnable() {
  UpdateBounds();
  // Starting from the present state keeps enabling from counting as a move.
  previousContent_ = content_;
  previousView_ = view_;
  if (content) previousPosition_ = content->Rect().AnchoredPosition();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  scrolling_ = false;
  velocity_ = {};
}

void ScrollRect::OnLateUpdate() {
  Node* node = content.Get();
  if (!node) return;
  const float dt = static_cast<float>(Clock::Main().UnscaledDeltaTime());
  UpdateBounds();
  // How far the content is out of its limits as it stands.
  const Vec2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0 && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
    Vec2 position = node->Rect().AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& speed = AxisOf(velocity_, axis);
      if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0) {
        const float now = AxisOf(position, axis);
        // The spring takes three times as long in a frame with a wheel turn, so that it fights the
        // wheel less.
        AxisOf(position, axis) =
            SmoothDamp(now, now + AxisOf(offset, axis), speed, scrolling_ ? elasticity * 3 : elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
      } else if (inertia) {
        // The power makes the slowing independent of the frame rate: at 60 frames a second each
        // keeps 0.135^(1/60), about 0.967.
        speed *= std::pow(decelerationRate, dt);
        // Decay alone would not reach zero; below 1 unit a second the content comes to rest.
        if (std::fabs(speed) < 1) speed = 0;
        AxisOf(position, axis) += speed * dt;
      } else {
        speed = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      position += CalculateOffset(position - node->Rect().AnchoredPosition());
    }
    SetContentPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    const Vec2 moved = (node->Rect().AnchoredPosition() - previousPosition_) / dt;
    // Blends in a share of the newest speed, a sixth at 60 frames a second, so that one uneven
    // frame does not decide the release velocity.
    velocity_ = Vec2::Lerp(velocity_, moved, std::min(1.0f, dt * 10));
  }
  ReportIfMoved();
  scrolling_ = false;
}

void ScrollRect::ReportIfMoved() {
  Node* node = content.Get();
  if (!node) return;
  const Vec2 position = node->Rect().AnchoredPosition();
  const bool moved = !Same(position, previousPosition_) || !Same(content_.min, previousContent_.min) ||
                     !Same(content_.max, previousContent_.max) || !Same(view_.min, previousView_.min) ||
                     !Same(view_.max, previousView_.max);
  // Saved before the event goes out, so a subscriber that moves the content again is noticed in
  // the next late update.
  previousPosition_ = position;
  previousContent_ = content_;
  previousView_ = view_;
  if (moved) onValueChanged.Invoke(NormalizedPosition());
}

Vec2 ScrollRect::NormalizedPosition() {
  UpdateBounds();
  Vec2 result;
  for (int axis = 0; axis < 2; ++axis) {
    const float contentSize = AxisOf(content_.Size(), axis);
    const float viewSize = AxisOf(view_.Size(), axis);
    const float viewMin = AxisOf(view_.min, axis);
    const float contentMin = AxisOf(content_.min, axis);
    // Nothing is hidden here, and the division below would be by zero.
    if (contentSize <= viewSize) {
      AxisOf(result, axis) = viewMin > contentMin ? 1.0f : 0.0f;
    } else {
      // Not clamped: elastic content pulled past an edge gives values below 0 or above 1.
      AxisOf(result, axis) = (viewMin - contentMin) / (contentSize - viewSize);
    }
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  SetNormalizedPositionOn(0, position.x);
  SetNormalizedPositionOn(1, position.y);
}

void ScrollRect::SetNormalizedPositionOn(int axis, float value) {
  Node* node = content.Get();
  if (!node) return;
  UpdateBounds();
  const float hidden = AxisOf(content_.Size(), axis) - AxisOf(view_.Size(), axis);
  // With 1200 hidden, a view bottom of -400 and a value of 0.25, the content's bottom belongs at
  // -700. Coming from the top, where it is at -1600, the anchored position rises by 900.
  const float contentMin = AxisOf(view_.min, axis) - value * hidden;
  Vec2 anchored = node->Rect().AnchoredPosition();
  const float moved = AxisOf(anchored, axis) + contentMin - AxisOf(content_.min, axis);
  if (std::fabs(moved - AxisOf(anchored, axis)) > 0.01f) {
    AxisOf(anchored, axis) = moved;
    node->Rect().SetAnchoredPosition(anchored);
    // Stops this axis only, so that old inertia does not carry the content away from the place
    // asked for.
    AxisOf(velocity_, axis) = 0;
    UpdateBounds();
  }
}

}  // namespace Engine
