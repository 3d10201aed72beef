#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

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

Canvas* EnabledCanvas(const Node& node) {
  for (auto* canvas : node.GetComponents<Canvas>()) {
    if (canvas->Enabled()) return canvas;
  }
  return nullptr;
}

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
  for (Node* child : node.Children()) CollectBatches(*child, underCanvas, out);
}

// The alpha of the groups above `node` (not on it).
float InheritedAlpha(const Node& node) { return node.Parent() ? CanvasGroup::EffectiveAlpha(*node.Parent()) : 1; }

Rect ScreenBounds(const std::vector<MeshVertex>& vertices) {
  if (vertices.empty()) return {};
  Vec2 lo = vertices.front().position, hi = lo;
  for (const auto& v : vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  return Rect::FromMinMax(lo, hi);
}

}  // namespace

struct DrawListBuilder::Walk {
  DrawList& list;
  Camera* camera;  // null: overlay, world units are screen pixels
  Node* batchRoot;

  Vec2 Project(Vec3 world) const { return camera ? camera->WorldToScreenPoint(world) : world.XY(); }

  float PixelsPerUnit(const Mat4& world) const {
    const Vec3 origin = world.MultiplyPoint({0, 0, 0});
    const Vec3 up = world.MultiplyPoint({0, 1, 0});
    const Vec2 a = Project(origin), b = Project(up);
    return (b - a).Length();
  }

  void Visit(Node& node, const Mat4& parentWorld, float parentAlpha, std::optional<Rect> clip) {
    if (!node.ActiveSelf()) return;
    if (&node != batchRoot) {
      if (Canvas* canvas = EnabledCanvas(node); canvas && canvas->overrideSorting) return;  // its own batch
    }
    const Mat4 world = parentWorld * node.Rect().LocalToParent();
    float alpha = parentAlpha;
    for (auto* group : node.GetComponents<CanvasGroup>()) {
      if (group->Enabled()) alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    }
    for (auto* graphic : node.GetComponents<Graphic>()) {
      if (graphic->IsActiveAndEnabled()) Emit(node, *graphic, world, alpha, clip);
    }
    if (auto* mask = node.GetComponent<RectMask>(); mask && mask->IsActiveAndEnabled()) {
      Mesh bounds;
      bounds.AddQuad(node.Rect().GetRect(), {}, {});
      for (auto& v : bounds.vertices) v.position = Project(world.MultiplyPoint({v.position, 0}));
      const Rect own = ScreenBounds(bounds.vertices);
      clip = clip ? Rect::Intersect(*clip, own) : own;
    }
    for (Node* child : node.Children()) Visit(*child, world, alpha, clip);
  }

  void Emit(Node& node, const Graphic& graphic, const Mat4& world, float alpha, const std::optional<Rect>& clip) {
    std::vector<MeshPart> parts;
    graphic.PopulateParts(parts, {PixelsPerUnit(world)});
    std::optional<Vec2> shift;
    for (auto& part : parts) {
      if (part.mesh.IsEmpty()) continue;
      DrawItem item;
      item.mesh = std::move(part.mesh);
      for (auto& v : item.mesh.vertices) {
        v.position = Project(world.MultiplyPoint({v.position, 0}));
        v.color.a *= alpha;
      }
      if (graphic.SnapsToPixels()) {
        // One shift for every part, so that they stay in place against each other.
        if (!shift) {
          const Vec2 first = item.mesh.vertices.front().position;
          shift = Vec2{std::round(first.x) - first.x, std::round(first.y) - first.y};
        }
        for (auto& v : item.mesh.vertices) v.position += *shift;
      }
      item.nodePath = node.Path();
      item.node = node;
      item.graphicType = std::string(graphic.TypeName());
      item.texture = std::move(part.texture);
      item.clip = clip;
      item.bounds = ScreenBounds(item.mesh.vertices);
      item.alpha = alpha;
      list.items.push_back(std::move(item));
    }
  }
};

DrawList DrawListBuilder::Build(int screenWidth, int screenHeight) {
  DrawList list;
  list.width = screenWidth;
  list.height = screenHeight;
  std::vector<Batch> batches;
  for (Node* root : World::Main().Roots()) CollectBatches(*root, false, batches);
  std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
    return std::tie(a.modeRank, a.layer, a.order, a.discovery) < std::tie(b.modeRank, b.layer, b.order, b.discovery);
  });
  for (const Batch& batch : batches) {
    Node& node = batch.canvas->GetNode();
    Walk walk{list, batch.canvas->DrawingCamera(), &node};
    const Mat4 parentWorld = node.Parent() ? node.Parent()->Rect().LocalToWorld() : Mat4();
    walk.Visit(node, parentWorld, InheritedAlpha(node), std::nullopt);
  }
  return list;
}

}  // namespace Engine
