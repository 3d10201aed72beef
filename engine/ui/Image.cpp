/*
 * Builds the triangles of a sprite or a solid rectangle. PopulateMesh picks the rectangle and the
 * texture area, then passes both to the builder for the image's type; radial fills go through
 * Sector, which traces the swept outline as a fan. Two caches avoid repeated work: the sliced
 * quads are kept until their key changes, and PartsStamp keeps its number until the recorded
 * inputs change. Both are written from const methods, so calls on one image must not overlap.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <typeinfo>
#include <vector>

#include "engine/scene/Node.h"

namespace Engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Where a ray from `from` at `degrees` leaves `rect` (`from` inside or on it).
Vec2 RayExit(const Rect& rect, Vec2 from, float degrees) {
  float dx = std::cos(degrees * kDegToRad);
  float dy = std::sin(degrees * kDegToRad);
  // Rounding leaves a tiny cosine at 90 degrees. From a point on the left edge it could give a
  // distance of 0 to that same edge, and the ray would end where it began.
  if (std::fabs(dx) < 1e-6f) dx = 0;
  if (std::fabs(dy) < 1e-6f) dy = 0;
  float t = INFINITY;
  if (dx > 0) t = std::min(t, (rect.XMax() - from.x) / dx);
  if (dx < 0) t = std::min(t, (rect.XMin() - from.x) / dx);
  if (dy > 0) t = std::min(t, (rect.YMax() - from.y) / dy);
  if (dy < 0) t = std::min(t, (rect.YMin() - from.y) / dy);
  if (!std::isfinite(t)) t = 0;
  return {from.x + dx * t, from.y + dy * t};
}

float Wrap360(float degrees) {
  // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 below.
  float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

// The part of `rect` swept from `start` by `sweep` degrees (negative:
// clockwise) around `center`, as a fan from the centre.
std::vector<Vec2> Sector(const Rect& rect, Vec2 center, float start, float sweep) {
  // The fan is the centre, the first edge point, the corners passed on the way and the last edge
  // point.
  std::vector<Vec2> points{center, RayExit(rect, center, start)};
  struct Corner {
    float along;
    Vec2 point;
  };
  std::vector<Corner> corners;
  const Vec2 all[] = {rect.Min(), {rect.XMin(), rect.YMax()}, rect.Max(), {rect.XMax(), rect.YMin()}};
  for (const Vec2& c : all) {
    const Vec2 d = c - center;
    // In a 90 degree fill the centre is itself a corner, and that corner has no direction to
    // measure.
    if (d.Length() < 1e-5f) continue;
    const float angle = std::atan2(d.y, d.x) / kDegToRad;
    // Measures how far the sweep turns before it meets the corner, whichever way it goes: from 90
    // clockwise, a corner at 45 lies 45 along. Corners at either end are left out, as the ray
    // exits already give those points.
    const float along = sweep >= 0 ? Wrap360(angle - start) : Wrap360(start - angle);
    if (along > 1e-4f && along < std::fabs(sweep) - 1e-4f) corners.push_back({along, c});
  }
  // The corners come in a fixed order, but the fan needs them in the order the sweep meets them,
  // or its triangles would overlap.
  std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.along < b.along; });
  for (const auto& c : corners) points.push_back(c.point);
  points.push_back(RayExit(rect, center, start + sweep));
  return points;
}

}  // namespace

// AddFilled relies on this range: a larger amount would push the filled part beyond the rectangle.
void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  if (!ActiveSprite()) return;
  const Rect r = ActiveSprite()->GetRect();
  // At 100 pixels per unit a 64 pixel sprite becomes 64 units wide, at 50 it becomes 128.
  const float scale = 100.0f / ActiveSprite()->PixelsPerUnit();
  // With both anchors at one point, the size delta alone gives the size.
  GetNode().Rect().SetAnchorMax(GetNode().Rect().AnchorMin());
  GetNode().Rect().SetSizeDelta({r.width * scale, r.height * scale});
}

std::shared_ptr<Texture> Image::MainTexture() const {
  if (!ActiveSprite() || ActiveSprite()->IsDestroyed()) return nullptr;
  return ActiveSprite()->GetTexture();
}

void Image::PopulateMesh(Mesh& mesh, const GraphicContext& context) const {
  // A sprite that is destroyed or has no live texture draws nothing, whereas no sprite at all goes
  // on to draw the plain colour.
  if (ActiveSprite() &&
      (ActiveSprite()->IsDestroyed() || !ActiveSprite()->GetTexture() || ActiveSprite()->GetTexture()->IsDestroyed()))
    return;
  Rect rect = RectIn(context);
  const Rect uv = ActiveSprite() ? ActiveSprite()->UvRect() : Rect(0, 0, 1, 1);
  if (preserveAspect && ActiveSprite() && ActiveSprite()->GetRect().height > 0 && rect.height > 0 &&
      type != Type::Sliced) {
    const float spriteAspect = ActiveSprite()->GetRect().width / ActiveSprite()->GetRect().height;
    const float rectAspect = rect.width / rect.height;
    const Vec2 center = rect.Center();
    // Only one side shrinks, and the result is centred again below: a square sprite in a 200 by
    // 100 rectangle is drawn 100 by 100, moved in by 50.
    if (spriteAspect > rectAspect) {
      rect.height = rect.width / spriteAspect;
    } else {
      rect.width = rect.height * spriteAspect;
    }
    rect.x = center.x - rect.width / 2;
    rect.y = center.y - rect.height / 2;
  }
  switch (type) {
    case Type::Sliced: AddSliced(mesh, rect, uv); break;
    case Type::Filled: AddFilled(mesh, rect, uv); break;
    case Type::Simple:
    case Type::Tiled: AddSimple(mesh, rect, uv); break;
  }
}

std::optional<std::uint64_t> Image::PartsStamp(const GraphicContext& context) const {
  if (typeid(*this) != typeid(Image)) return std::nullopt;  // a subclass may draw from more than these
  const std::shared_ptr<Sprite>& sprite = ActiveSprite();
  const Texture* texture = sprite ? sprite->GetTexture().get() : nullptr;
  // Whatever else PopulateMesh comes to read must be added here, or a change to it would keep the
  // old stamp. The tint is absent because PopulateMesh does not read it.
  Inputs inputs{sprite,
                sprite && sprite->IsDestroyed(),
                texture != nullptr && texture->IsDestroyed(),
                texture != nullptr ? texture->Width() : 0,
                texture != nullptr ? texture->Height() : 0,
                RectIn(context),
                GetColor(),
                type,
                fillMethod,
                fillOrigin,
                fillClockwise,
                preserveAspect,
                pixelsPerUnitMultiplier,
                fillAmount_};
  // Only the latest inputs are remembered, so going back to earlier ones takes a new stamp too.
  if (!stampedInputs_ || !(*stampedInputs_ == inputs)) {
    stampedInputs_ = std::move(inputs);
    stamp_ = NewPartsStamp();
  }
  return stamp_;
}

void Image::AddSimple(Mesh& mesh, const Rect& rect, const Rect& uv) const { mesh.AddQuad(rect, uv, GetColor()); }

void Image::AddSliced(Mesh& mesh, const Rect& rect, const Rect& uv) const {
  if (!ActiveSprite() || ActiveSprite()->Border().IsEmpty()) return AddSimple(mesh, rect, uv);
  const SpriteBorder b = ActiveSprite()->Border();
  const Rect px = ActiveSprite()->GetRect();
  // Borders in rectangle units, shrunk together when the rectangle is too small for them.
  const float unit = 100.0f / (ActiveSprite()->PixelsPerUnit() * pixelsPerUnitMultiplier);
  const Sliced key{rect, uv, px, b.left, b.bottom, b.right, b.top, unit, GetColor()};
  if (key != slicedKey_) {
    sliced_.Clear();
    Slice(sliced_, rect, uv, b, px, unit);
    slicedKey_ = key;
  }
  // The cached indices count from 0, so they are shifted past the vertices already in the mesh.
  // The count must be taken before the insert.
  const int base = static_cast<int>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), sliced_.vertices.begin(), sliced_.vertices.end());
  mesh.indices.reserve(mesh.indices.size() + sliced_.indices.size());
  for (const int index : sliced_.indices) mesh.indices.push_back(base + index);
}

void Image::Slice(Mesh& mesh, const Rect& rect, const Rect& uv, const SpriteBorder& b, const Rect& px,
                  float unit) const {
  float left = b.left * unit, right = b.right * unit, bottom = b.bottom * unit, top = b.top * unit;
  // Opposite borders shrink by one factor: 30 and 10 in a width of 20 become 15 and 5, leaving no
  // middle column.
  if (left + right > rect.width && left + right > 0) {
    const float f = rect.width / (left + right);
    left *= f, right *= f;
  }
  if (bottom + top > rect.height && bottom + top > 0) {
    const float f = rect.height / (bottom + top);
    bottom *= f, top *= f;
  }
  const float xs[] = {rect.XMin(), rect.XMin() + left, rect.XMax() - right, rect.XMax()};
  const float ys[] = {rect.YMin(), rect.YMin() + bottom, rect.YMax() - top, rect.YMax()};
  // Texture cuts use the borders in sprite pixels, not the shrunken ones, so a squeezed corner
  // still shows its whole artwork. A 16 pixel border on a 64 pixel sprite takes a quarter of the
  // uv width.
  const float us[] = {uv.XMin(), uv.XMin() + uv.width * b.left / px.width, uv.XMax() - uv.width * b.right / px.width,
                      uv.XMax()};
  const float vs[] = {uv.YMin(), uv.YMin() + uv.height * b.bottom / px.height,
                      uv.YMax() - uv.height * b.top / px.height, uv.YMax()};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect cell = Rect::FromMinMax({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]});
      // A side without a border, or a middle squeezed away, gives an empty cell.
      if (cell.width <= 0 || cell.height <= 0) continue;
      mesh.AddQuad(cell, Rect::FromMinMax({us[col], vs[row]}, {us[col + 1], vs[row + 1]}), GetColor());
    }
  }
}

void Image::AddFilled(Mesh& mesh, const Rect& rect, const Rect& uv) const {
  const float f = fillAmount_;
  if (f <= 0) return;
  // Gives a part of the rectangle the matching share of the texture, so a partial fill uncovers
  // the sprite instead of squashing it.
  auto mapped = [&](const Rect& part) {
    return Rect(uv.x + (part.x - rect.x) / rect.width * uv.width, uv.y + (part.y - rect.y) / rect.height * uv.height,
                part.width / rect.width * uv.width, part.height / rect.height * uv.height);
  };
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      Rect part = rect;
      part.width = rect.width * f;
      // Keeps the part against the far edge: a quarter of a 200 wide rectangle starts at 150.
      if (fillOrigin == 1) part.x = rect.XMax() - part.width;
      return mesh.AddQuad(part, mapped(part), GetColor());
    }
    case FillMethod::Vertical: {
      Rect part = rect;
      part.height = rect.height * f;
      if (fillOrigin == 1) part.y = rect.YMax() - part.height;
      return mesh.AddQuad(part, mapped(part), GetColor());
    }
    case FillMethod::Radial90: {
      const Vec2 corners[] = {rect.Min(), {rect.XMin(), rect.YMax()}, rect.Max(), {rect.XMax(), rect.YMin()}};
      const float low[] = {0, 270, 180, 90};  // the quarter each corner covers starts here
      // The clamp keeps the index inside both tables.
      const int o = std::clamp(fillOrigin, 0, 3);
      // Clockwise starts at the far end of the quarter and turns back: bottom left at half fill
      // runs from 90 to 45 degrees.
      const float start = fillClockwise ? low[o] + 90 : low[o];
      return mesh.AddFan(Sector(rect, corners[o], start, (fillClockwise ? -90.0f : 90.0f) * f), rect, uv, GetColor());
    }
    case FillMethod::Radial180: {
      const Vec2 edges[] = {{rect.Center().x, rect.YMin()},
                            {rect.XMin(), rect.Center().y},
                            {rect.Center().x, rect.YMax()},
                            {rect.XMax(), rect.Center().y}};
      // Each half turn starts along its edge and passes through the rectangle. From the left edge
      // it runs from 270 to 450, which Sector handles by wrapping the differences.
      const float low[] = {0, 270, 180, 90};
      const int o = std::clamp(fillOrigin, 0, 3);
      const float start = fillClockwise ? low[o] + 180 : low[o];
      return mesh.AddFan(Sector(rect, edges[o], start, (fillClockwise ? -180.0f : 180.0f) * f), rect, uv, GetColor());
    }
    case FillMethod::Radial360: {
      const float starts[] = {270, 0, 90, 180};  // bottom, right, top, left
      const float start = starts[std::clamp(fillOrigin, 0, 3)];
      // A full turn covers the whole rectangle, so a plain quad does. Below that, a clockwise
      // quarter from the bottom runs from 270 to 180, filling the lower left.
      if (f >= 1) return mesh.AddQuad(rect, uv, GetColor());
      return mesh.AddFan(Sector(rect, rect.Center(), start, (fillClockwise ? -360.0f : 360.0f) * f), rect, uv,
                         GetColor());
    }
  }
}

}  // namespace Engine
