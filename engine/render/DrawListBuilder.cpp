#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>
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

// Drawn through a camera, an item also depends on the camera; greyed, on a grey
// copy of its texture; a blurred picture is captured as it is drawn.
bool Reusable(const GraphicVisit& at) {
  return at.camera == nullptr && !at.greyed && ComponentCast<BlurredImage>(&at.graphic) == nullptr;
}

// Bit for bit, so that a reused item is exactly the one a new build would make.
template <class T>
bool SameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits on purpose; -0 against 0 or a NaN is built again
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameBits(const std::optional<Rect>& a, const std::optional<Rect>& b) {
  return a.has_value() == b.has_value() && (!a || SameBits(*a, *b));
}

bool SameParts(const std::vector<MeshPart>& a, const std::vector<MeshPart>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].texture != b[i].texture || a[i].looseQuads != b[i].looseQuads) return false;
    if (!SameBits(a[i].mesh.vertices, b[i].mesh.vertices) || !SameBits(a[i].mesh.indices, b[i].mesh.indices))
      return false;
  }
  return true;
}

}  // namespace

const DrawList& DrawListBuilder::Build(int screenWidth, int screenHeight) {
  // The list before last was emptied when the last one was built: its buffers are reused.
  std::swap(last_, list_);
  std::swap(lastPlaced_, placed_);
  list_.width = screenWidth;
  list_.height = screenHeight;
  list_.items.reserve(last_.items.size());
  cursor_ = 0;
  lastIndex_.clear();
  lastIndexed_ = false;
  DrawOrder::ForEachGraphic([this](const GraphicVisit& at) { Visit(at); });
  // What no graphic took back goes now, rather than with the next build.
  last_.items.clear();
  last_.blurCaptures.clear();
  lastPlaced_.clear();
  return list_;
}

void DrawListBuilder::Visit(const GraphicVisit& at) {
  const GraphicContext context{PixelsPerUnit(at), at.rect};
  if (!Reusable(at)) {
    Populate(at, context);
    return Emit(at, nullptr);
  }
  const std::optional<std::uint64_t> stamp = at.graphic.PartsStamp(context);
  Placed* was = Previous(at.graphic);
  const bool placedAlike = was != nullptr && PlacedAlike(*was, at);
  if (placedAlike && stamp && was->stamp == stamp) return Reuse(*was);
  Populate(at, context);
  if (placedAlike && SameParts(was->parts, parts_)) {
    was->stamp = stamp;
    return Reuse(*was);
  }
  Placed record{&at.graphic, {}, stamp, at.world, at.graphic.Tint(), at.alpha, at.clip, at.graphic.SnapsToPixels()};
  Emit(at, &record);
  record.parts = std::move(parts_);
  parts_.clear();
  placed_.push_back(std::move(record));
}

void DrawListBuilder::Populate(const GraphicVisit& at, const GraphicContext& context) {
  parts_.clear();
  at.graphic.PopulateParts(parts_, context);
}

DrawListBuilder::Placed* DrawListBuilder::Previous(const Graphic& graphic) {
  if (cursor_ < lastPlaced_.size() && lastPlaced_[cursor_].graphic == &graphic) return &lastPlaced_[cursor_++];
  if (!lastIndexed_) {
    for (std::size_t i = 0; i < lastPlaced_.size(); ++i) lastIndex_.emplace(lastPlaced_[i].graphic, i);
    lastIndexed_ = true;
  }
  const auto found = lastIndex_.find(&graphic);
  if (found == lastIndex_.end() || lastPlaced_[found->second].graphic != &graphic) return nullptr;
  cursor_ = found->second + 1;
  return &lastPlaced_[found->second];
}

bool DrawListBuilder::PlacedAlike(const Placed& was, const GraphicVisit& at) const {
  if (!SameBits(was.world, at.world) || !SameBits(was.tint, at.graphic.Tint()) || !SameBits(was.alpha, at.alpha) ||
      !SameBits(was.clip, at.clip) || was.snaps != at.graphic.SnapsToPixels())
    return false;
  if (was.itemCount == 0) return true;
  // A graphic's items all name its node; a node destroyed since, or one made where it was, is another node.
  const DrawItem& first = last_.items[was.firstItem];
  return first.node.Get() == &at.node && at.node.HasPath(first.nodePath) && first.graphicType == at.graphic.TypeName();
}

void DrawListBuilder::Reuse(Placed& was) {
  const std::size_t first = list_.items.size();
  for (std::size_t i = 0; i < was.itemCount; ++i) list_.items.push_back(std::move(last_.items[was.firstItem + i]));
  // Taken: a graphic met twice in one frame (never expected) is built afresh the second time.
  const Graphic* graphic = std::exchange(was.graphic, nullptr);
  placed_.push_back(std::move(was));
  placed_.back().graphic = graphic;
  placed_.back().firstItem = first;
}

// `record`: the graphic's parts stay as they are for the next build to compare, and its items are copies.
void DrawListBuilder::Emit(const GraphicVisit& at, Placed* record) {
  const Color tint = at.graphic.Tint();
  const std::size_t firstItem = list_.items.size();
  std::optional<Vec2> shift;
  for (auto& part : parts_) {
    if (part.mesh.IsEmpty()) continue;
    DrawItem item;
    item.mesh = record != nullptr ? part.mesh : std::move(part.mesh);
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
    item.texture = record != nullptr ? part.texture : std::move(part.texture);
    item.looseQuads = part.looseQuads;
    item.clip = at.clip;
    item.bounds = ScreenBounds(item.mesh.vertices);
    item.alpha = at.alpha;
    if (at.greyed) Desaturate(item);
    if (const auto* blurred = ComponentCast<BlurredImage>(&at.graphic)) AddBlurCapture(*blurred, item, list_);
    list_.items.push_back(std::move(item));
  }
  if (record != nullptr) {
    record->firstItem = firstItem;
    record->itemCount = list_.items.size() - firstItem;
  }
}

}  // namespace Engine
