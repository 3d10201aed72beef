#pragma once

#include <array>

#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace Engine {

class Node;

// The placement of a node: a rectangle anchored in its parent's rectangle, in
// a y-up space. The anchors are fractions of the parent's rectangle; the
// pivot, a fraction of the node's own rectangle, is the point that
// AnchoredPosition places (relative to the anchor reference point) and that
// rotation and scale turn about. Size = parent size × (AnchorMax − AnchorMin)
// + SizeDelta, so with anchors that meet in one point SizeDelta is the size.
// A root's parent rectangle is an empty one at the origin, which makes world
// units screen pixels for a screen canvas (its root is sized by the canvas).
class RectTransform {
 public:
  enum class Axis { Horizontal, Vertical };

  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  Vec3 LocalEulerAngles() const { return localEuler_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
  void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min, anchorMax_ = max; }
  void SetPivot(Vec2 v) { pivot_ = v; }
  void SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }
  void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }
  void SetLocalEulerAngles(Vec3 v) { localEuler_ = v; }
  void SetLocalScale(Vec3 v) { localScale_ = v; }

  // Edges of the rectangle relative to the anchor corners.
  Vec2 OffsetMin() const { return anchoredPosition_ - Vec2::Scale(sizeDelta_, pivot_); }
  Vec2 OffsetMax() const { return anchoredPosition_ + Vec2::Scale(sizeDelta_, Vec2(1, 1) - pivot_); }
  void SetOffsetMin(Vec2 value);
  void SetOffsetMax(Vec2 value);
  // Anchors (0,0)–(1,1) and both offsets 0: fills the parent.
  void Stretch();

  // The node's rectangle in its own space, relative to the pivot.
  Rect GetRect() const;
  Vec2 Size() const;
  // Sets the size along one axis, keeping anchors and pivot position.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  Rect ParentRect() const;

  // The pivot's position in the parent's space (z kept as set).
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 position);

  Mat4 LocalToParent() const;
  // The same two for a parent rectangle the caller already has (a walk down
  // the tree, which would otherwise size every ancestor again at each node).
  Rect GetRectIn(const Rect& parentRect) const;
  Mat4 LocalToParentIn(const Rect& parentRect) const;
  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec3 WorldPosition() const { return LocalToWorld().GetTranslation(); }
  void SetWorldPosition(Vec3 position);
  // 0 to 360 per axis.
  Vec3 WorldEulerAngles() const { return LocalToWorld().GetEulerAngles(); }
  Vec3 LossyScale() const { return LocalToWorld().GetScale(); }
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> GetWorldCorners() const;
  // The middle of the rectangle as drawn, wherever its pivot stands (a button pinned by its bottom edge).
  Vec3 WorldCentre() const {
    const std::array<Vec3, 4> corners = GetWorldCorners();
    return (corners[0] + corners[2]) * 0.5F;
  }

 private:
  friend class Node;
  friend class NodeCloner;

  Node* owner_ = nullptr;
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  float z_ = 0;
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace Engine
