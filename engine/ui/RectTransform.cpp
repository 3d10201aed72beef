/*
 * Works out rectangles and matrices on demand from the stored placement values; nothing is cached,
 * so a change to an ancestor shows at the next read. ParentRect and LocalToWorld climb through the
 * owning node's parents to the root. The setters go the other way and turn a wanted edge, size or
 * position into anchoredPosition_ and sizeDelta_, using the pivot, anchors or parent rectangle of
 * that moment.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Node.h"

namespace Engine {

namespace {

Vec2 AnchorReference(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot) {
  // The pivot picks the point between the two anchors. In a 1080 × 1920 parent with a centred
  // pivot, anchors meeting at (0.5, 1) give (-540 + 540, -960 + 1920) = (0, 960), the middle of
  // the top edge.
  const Vec2 anchor = anchorMin + Vec2::Scale(anchorMax - anchorMin, pivot);
  return parent.Min() + Vec2::Scale(parent.Size(), anchor);
}

}  // namespace

void RectTransform::SetOffsetMin(Vec2 value) {
  const Vec2 offset = value - OffsetMin();
  sizeDelta_ -= offset;
  // The weight 1 - pivot cancels the size change at the opposite edge, so OffsetMax stays put.
  // From zero offsets and a centred pivot, (10, 20) gives size delta (-10, -20) and position (5,
  // 10).
  anchoredPosition_ += Vec2::Scale(offset, Vec2(1, 1) - pivot_);
}

void RectTransform::SetOffsetMax(Vec2 value) {
  const Vec2 offset = value - OffsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Vec2::Scale(offset, pivot_);
}

void RectTransform::Stretch() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  SetOffsetMin({0, 0});
  SetOffsetMax({0, 0});
}

Rect RectTransform::ParentRect() const {
  const Node* parent = owner_ ? owner_->Parent() : nullptr;
  return parent ? parent->Rect().GetRect() : Rect();
}

Vec2 RectTransform::Size() const { return Vec2::Scale(ParentRect().Size(), anchorMax_ - anchorMin_) + sizeDelta_; }

Rect RectTransform::GetRect() const { return GetRectIn(ParentRect()); }

Rect RectTransform::GetRectIn(const Rect& parentRect) const {
  const Vec2 size = Vec2::Scale(parentRect.Size(), anchorMax_ - anchorMin_) + sizeDelta_;
  // The pivot is the origin of the node's own space: 200 × 100 with pivot (1, 1) starts at (-200,
  // -100).
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Vec2 parentSize = ParentRect().Size();
  if (axis == Axis::Horizontal) {
    // Solves the size formula for the delta: 980 wide, stretched across a 1080 parent, stores
    // -100.
    sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  } else {
    sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  }
}

Vec3 RectTransform::LocalPosition() const {
  const Vec2 reference = AnchorReference(ParentRect(), anchorMin_, anchorMax_, pivot_);
  return {reference + anchoredPosition_, z_};
}

void RectTransform::SetLocalPosition(Vec3 position) {
  const Vec2 reference = AnchorReference(ParentRect(), anchorMin_, anchorMax_, pivot_);
  anchoredPosition_ = position.XY() - reference;
  z_ = position.z;
}

Mat4 RectTransform::LocalToParent() const { return LocalToParentIn(ParentRect()); }

Mat4 RectTransform::LocalToParentIn(const Rect& parentRect) const {
  const Vec2 reference = AnchorReference(parentRect, anchorMin_, anchorMax_, pivot_);
  return Mat4::TRS({reference + anchoredPosition_, z_}, localEuler_, localScale_);
}

Mat4 RectTransform::LocalToWorld() const {
  const Node* parent = owner_ ? owner_->Parent() : nullptr;
  // The parent's matrix stands on the left, so a point passes through the node's own placement
  // first and then through each ancestor's.
  return parent ? parent->Rect().LocalToWorld() * LocalToParent() : LocalToParent();
}

void RectTransform::SetWorldPosition(Vec3 position) {
  const Node* parent = owner_ ? owner_->Parent() : nullptr;
  SetLocalPosition(parent ? parent->Rect().WorldToLocal().MultiplyPoint(position) : position);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = GetRect();
  const Mat4 m = LocalToWorld();
  return {m.MultiplyPoint({r.XMin(), r.YMin(), 0}), m.MultiplyPoint({r.XMin(), r.YMax(), 0}),
          m.MultiplyPoint({r.XMax(), r.YMax(), 0}), m.MultiplyPoint({r.XMax(), r.YMin(), 0})};
}

}  // namespace Engine
