#include "engine/render/DrawOrder.h"

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "engine/fx/GrayscaleEffect.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SortingLayers.h"

namespace Engine {

namespace {

struct Batch {
  Canvas* canvas;
  int modeRank;
  int layer;
  int order;
  int discovery;
};

// Which of the walk's types a component is. The walk asks it of every
// component each frame; the answer depends on the dynamic type alone, so it
// is one lookup instead of a cast for each type.
enum Kind : std::ptrdiff_t { kCanvas = 1, kGroup = 2, kGreyOut = 4, kGraphic = 8, kMask = 16 };

std::ptrdiff_t KindsOf(Component& component) {
  static Detail::CastOffsets known;  // the kinds kept where a cast keeps its offset
  const std::type_info* type = &typeid(component);
  if (const std::ptrdiff_t* kinds = known.Find(type)) return *kinds;
  std::ptrdiff_t kinds = 0;
  if (ComponentCast<Canvas>(&component) != nullptr) kinds |= kCanvas;
  if (ComponentCast<CanvasGroup>(&component) != nullptr) kinds |= kGroup;
  if (ComponentCast<GrayscaleEffect>(&component) != nullptr) kinds |= kGreyOut;
  if (ComponentCast<Graphic>(&component) != nullptr) kinds |= kGraphic;
  if (ComponentCast<RectMask>(&component) != nullptr) kinds |= kMask;
  known.Add(type, kinds);
  return kinds;
}

// What a node's components bring to the walk, read in one pass.
struct NodeParts {
  Canvas* canvas = nullptr;            // the first enabled one
  GrayscaleEffect* greyOut = nullptr;  // the first, enabled or not
  RectMask* mask = nullptr;            // the first, enabled or not
  bool hasGraphic = false;
  // The groups' alpha over `parentAlpha`, in component order.
  float alpha = 1;
};

NodeParts PartsOf(const Node& node, float parentAlpha) {
  NodeParts parts;
  parts.alpha = parentAlpha;
  node.ForEachComponent<Component>([&parts](Component& component) {
    const std::ptrdiff_t kinds = KindsOf(component);
    if (kinds == 0) return;
    if ((kinds & kCanvas) != 0 && parts.canvas == nullptr && component.Enabled())
      parts.canvas = ComponentCast<Canvas>(&component);
    if ((kinds & kGroup) != 0) {
      const auto& group = *ComponentCast<CanvasGroup>(&component);
      if (group.Enabled()) parts.alpha = group.ignoreParentGroups ? group.alpha : parts.alpha * group.alpha;
    }
    if ((kinds & kGreyOut) != 0 && parts.greyOut == nullptr) parts.greyOut = ComponentCast<GrayscaleEffect>(&component);
    if ((kinds & kMask) != 0 && parts.mask == nullptr) parts.mask = ComponentCast<RectMask>(&component);
    if ((kinds & kGraphic) != 0) parts.hasGraphic = true;
  });
  return parts;
}

Canvas* EnabledCanvas(const Node& node) { return PartsOf(node, 1).canvas; }

void CollectBatches(Node& node, bool underCanvas, std::vector<Batch>& out) {
  if (!node.ActiveSelf()) return;
  if (Canvas* canvas = EnabledCanvas(node); canvas && (!underCanvas || canvas->overrideSorting)) {
    Canvas& root = canvas->RootCanvas();
    const int rank = root.renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0;
    out.push_back({canvas, rank, SortingLayers::Order(canvas->sortingLayerName), canvas->sortingOrder,
                   static_cast<int>(out.size())});
    underCanvas = true;
  } else if (canvas) {
    underCanvas = true;
  }
  for (int i = 0; i < node.ChildCount(); ++i) CollectBatches(*node.Child(i), underCanvas, out);
}

// The alpha of the groups above `node` (not on it).
float InheritedAlpha(const Node& node) { return node.Parent() ? CanvasGroup::EffectiveAlpha(*node.Parent()) : 1; }

// Whether a grey-out effect above `node` (not on it) covers it: a nested canvas sorts on its own but stays greyed.
bool GreyedAbove(const Node& node) {
  for (const Node* above = node.Parent(); above; above = above->Parent()) {
    if (auto* effect = above->GetComponent<GrayscaleEffect>(); effect && effect->IsActiveAndEnabled()) return true;
  }
  return false;
}

struct Walk {
  const std::function<void(const GraphicVisit&)>& visit;
  const Camera* camera;
  Node* batchRoot;

  // `parentRect` is the parent's rectangle in its own space (none for a root).
  void Visit(Node& node, const Mat4& parentWorld, const Rect& parentRect, float parentAlpha, std::optional<Rect> clip,
             bool greyed) const {
    if (!node.ActiveSelf()) return;
    const NodeParts parts = PartsOf(node, parentAlpha);
    if (&node != batchRoot && parts.canvas && parts.canvas->overrideSorting) return;  // its own batch
    const Mat4 world = parentWorld * node.Rect().LocalToParentIn(parentRect);
    const Rect local = node.Rect().GetRectIn(parentRect);
    const float alpha = parts.alpha;
    if (parts.greyOut && parts.greyOut->IsActiveAndEnabled()) greyed = true;
    if (parts.hasGraphic) {
      node.ForEachComponent<Graphic>([&](const Graphic& graphic) {
        if (graphic.IsActiveAndEnabled()) visit({node, graphic, world, local, alpha, clip, camera, greyed});
      });
    }
    if (RectMask* mask = parts.mask; mask && mask->IsActiveAndEnabled()) {
      Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
      for (const Vec2 corner : {Vec2{local.XMin(), local.YMin()}, Vec2{local.XMax(), local.YMax()},
                                Vec2{local.XMin(), local.YMax()}, Vec2{local.XMax(), local.YMin()}}) {
        const Vec2 p = DrawOrder::Project(camera, world.MultiplyPoint({corner, 0}));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
      const Rect own = Rect::FromMinMax(lo, hi);
      clip = clip ? Rect::Intersect(*clip, own) : own;
    }
    for (int i = 0; i < node.ChildCount(); ++i) Visit(*node.Child(i), world, local, alpha, clip, greyed);
  }
};

}  // namespace

Vec2 DrawOrder::Project(const Camera* camera, Vec3 world) {
  return camera ? camera->WorldToScreenPoint(world) : world.XY();
}

void DrawOrder::ForEachGraphic(const std::function<void(const GraphicVisit&)>& visit) {
  std::vector<Batch> batches;
  for (Node* root : World::Main().Roots()) CollectBatches(*root, false, batches);
  std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
    return std::tie(a.modeRank, a.layer, a.order, a.discovery) < std::tie(b.modeRank, b.layer, b.order, b.discovery);
  });
  for (const Batch& batch : batches) {
    Node& node = batch.canvas->GetNode();
    const Walk walk{visit, batch.canvas->DrawingCamera(), &node};
    const Mat4 parentWorld = node.Parent() ? node.Parent()->Rect().LocalToWorld() : Mat4();
    const Rect parentRect = node.Rect().ParentRect();
    walk.Visit(node, parentWorld, parentRect, InheritedAlpha(node), std::nullopt, GreyedAbove(node));
  }
}

}  // namespace Engine
