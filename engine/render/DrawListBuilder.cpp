#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/fx/BlurSource.h"
#include "engine/fx/BlurredImage.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/GreyTextures.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {

Rect ScreenBounds(const std::vector<MeshVertex>& vertices) {
  if (vertices.empty()) return {};
  Vec2 lo = vertices.front().position, hi = lo;
  for (const auto& v : vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  return Rect::FromMinMax(lo, hi);
}

float PixelsPerUnit(const GraphicVisit& at) {
  const Vec2 a = DrawOrder::Project(at.camera, at.world.MultiplyPoint({0, 0, 0}));
  const Vec2 b = DrawOrder::Project(at.camera, at.world.MultiplyPoint({0, 1, 0}));
  return (b - a).Length();
}

// Mat4::MultiplyPoint of (p, 0) kept to x and y, term for term, inline: an overlay's world units are screen pixels.
Vec2 OverlayPoint(const Mat4& world, Vec2 p) {
  constexpr float z = 0;
  return {world.At(0, 0) * p.x + world.At(0, 1) * p.y + world.At(0, 2) * z + world.At(0, 3),
          world.At(1, 0) * p.x + world.At(1, 1) * p.y + world.At(1, 2) * z + world.At(1, 3)};
}

void Desaturate(DrawItem& item) {
  item.greyed = true;
  for (auto& v : item.mesh.vertices) v.color = GreyTextures::Desaturate(v.color);
  item.texture = GreyTextures::Of(item.texture);
}

// The blurred picture is of the whole screen: each vertex samples the pixel under it.
void AddBlurCapture(const BlurredImage& image, DrawItem& item, DrawList& list) {
  BlurSource* source = image.ActiveSource();
  if (!source) return;
  const float width = static_cast<float>(std::max(1, list.width));
  const float height = static_cast<float>(std::max(1, list.height));
  for (auto& v : item.mesh.vertices) v.uv = {v.position.x / width, v.position.y / height};
  if (source->TakeCaptureDue(Clock::Main().RealtimeSinceStartupPrecise())) {
    list.blurCaptures.push_back({list.items.size(), source->strength, source->Picture()});
  }
}

// `parts` is the caller's, emptied here: one list serves every graphic of the frame.
void Emit(const GraphicVisit& at, std::vector<MeshPart>& parts, DrawList& list) {
  parts.clear();
  at.graphic.PopulateParts(parts, {PixelsPerUnit(at)});
  const Color tint = at.graphic.Tint();
  std::optional<Vec2> shift;
  for (auto& part : parts) {
    if (part.mesh.IsEmpty()) continue;
    DrawItem item;
    item.mesh = std::move(part.mesh);
    for (auto& v : item.mesh.vertices) {
      v.position = at.camera ? DrawOrder::Project(at.camera, at.world.MultiplyPoint({v.position, 0}))
                             : OverlayPoint(at.world, v.position);
      v.color = v.color * tint;
      v.color.a *= at.alpha;
    }
    if (at.graphic.SnapsToPixels()) {
      // One shift for every part, so that they stay in place against each other.
      if (!shift) {
        const Vec2 first = item.mesh.vertices.front().position;
        shift = Vec2{std::round(first.x) - first.x, std::round(first.y) - first.y};
      }
      for (auto& v : item.mesh.vertices) v.position += *shift;
    }
    item.nodePath = at.node.Path();
    item.node = at.node;
    item.graphicType = std::string(at.graphic.TypeName());
    item.texture = std::move(part.texture);
    item.looseQuads = part.looseQuads;
    item.clip = at.clip;
    item.bounds = ScreenBounds(item.mesh.vertices);
    item.alpha = at.alpha;
    if (at.greyed) Desaturate(item);
    if (const auto* blurred = ComponentCast<BlurredImage>(&at.graphic)) AddBlurCapture(*blurred, item, list);
    list.items.push_back(std::move(item));
  }
}

}  // namespace

DrawList DrawListBuilder::Build(int screenWidth, int screenHeight, std::size_t expectedItems) {
  DrawList list;
  list.width = screenWidth;
  list.height = screenHeight;
  list.items.reserve(expectedItems);
  std::vector<MeshPart> parts;
  DrawOrder::ForEachGraphic([&](const GraphicVisit& at) { Emit(at, parts, list); });
  return list;
}

}  // namespace Engine
