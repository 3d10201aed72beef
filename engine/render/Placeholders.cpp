/*
 * Draws rounded rectangles pixel by pixel from the signed distance to their edge and wraps them as
 * sprites. RoundedRectTexture turns that distance into coverage and outline strength, while
 * RoundedPanel and Disc keep their sprites in static maps. Equal settings therefore share one
 * sprite and texture, and a change made to a returned one is seen by its other holders.
 */
#include "engine/render/Placeholders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

namespace Engine {

namespace {

// Signed distance from a pixel centre to the edge of a rounded rectangle (negative inside).
float RoundedDistance(float px, float py, float w, float h, float r) {
  // qx and qy tell how far the pixel lies beyond the rectangle shrunk by r on each side. For 40 by
  // 30 with r 8, the centre (0.5, 15.5) gives qx = 19.5 - 12 = 7.5 and qy = 0.5 - 7 = -6.5, so the
  // distance is 7.5 + 0 - 8 = -0.5: half a pixel inside the left edge.
  const float qx = std::fabs(px - w / 2) - (w / 2 - r);
  const float qy = std::fabs(py - h / 2) - (h / 2 - r);
  const float ox = std::max(qx, 0.0f);
  const float oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

Color Over(Color top, Color bottom) {
  // Colours are not premultiplied, so the weighted sum is divided by the resulting alpha; when
  // both are fully transparent that would be a division by zero.
  const float a = top.a + bottom.a * (1 - top.a);
  if (a <= 0) return Color::Clear();
  return {(top.r * top.a + bottom.r * bottom.a * (1 - top.a)) / a,
          (top.g * top.a + bottom.g * bottom.a * (1 - top.a)) / a,
          (top.b * top.a + bottom.b * bottom.a * (1 - top.a)) / a, a};
}

std::array<std::uint8_t, 4> Bytes(Color c) {
  return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

}  // namespace

std::shared_ptr<Texture> Placeholders::RoundedRectTexture(int width, int height, float radius, Color fill,
                                                          Color outline, float outlineWidth) {
  auto texture = Texture::Create(width, height, "Placeholder");
  const float w = static_cast<float>(texture->Width());
  const float h = static_cast<float>(texture->Height());
  // Corners larger than half the shorter side would run into each other.
  const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
  const auto shade = [&](float ring) {
    return outlineWidth > 0 ? Over(outline.WithAlpha(outline.a * ring), fill) : fill;
  };
  // Away from the edge a pixel is wholly in or out and off the outline: one
  // colour each, worked out once. A card face is 56,000 pixels, of which
  // only the edge's few thousand need their own.
  const Color plain = shade(0.0f);
  const std::array<std::uint8_t, 4> inside = Bytes(plain.WithAlpha(plain.a * 1.0f));
  const std::array<std::uint8_t, 4> outside = Bytes(plain.WithAlpha(plain.a * 0.0f));
  std::uint8_t* rgba = texture->MutableRgba().data();
  for (int y = 0; y < texture->Height(); ++y) {
    // Rows are stored top first.
    std::uint8_t* pixel =
        rgba + static_cast<std::size_t>(texture->Height() - 1 - y) * static_cast<std::size_t>(texture->Width()) * 4;
    for (int x = 0; x < texture->Width(); ++x, pixel += 4) {
      const float d = RoundedDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, w, h, r);
      // The edge fades over one pixel: a distance of -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      // The outline lies inside the edge. At width 2, distances -0.5 and -1.5 give 1, and -2.5 is
      // already back to 0.
      const float ring =
          outlineWidth > 0 ? std::clamp(0.5f - std::fabs(d + outlineWidth / 2) + outlineWidth / 2, 0.0f, 1.0f) : 0.0f;
      std::array<std::uint8_t, 4> bytes;
      // Exact comparison works here because clamp returns its bounds unchanged.
      if (ring == 0.0f && coverage == 1.0f) {
        bytes = inside;
      } else if (ring == 0.0f && coverage == 0.0f) {
        bytes = outside;
      } else {
        const Color c = shade(ring);
        bytes = Bytes(c.WithAlpha(c.a * coverage));
      }
      std::copy(bytes.begin(), bytes.end(), pixel);
    }
  }
  texture->Apply();
  return texture;
}

std::shared_ptr<Sprite> Placeholders::RoundedPanel(float radius, Color fill, Color outline, float outlineWidth) {
  // Panels are made by the hundred from a few settings: one texture each.
  using Key = std::tuple<float, float, float, float, float, float, float, float, float, float>;
  static std::map<Key, std::shared_ptr<Sprite>> cache;
  const Key key{radius, fill.r, fill.g, fill.b, fill.a, outline.r, outline.g, outline.b, outline.a, outlineWidth};
  // A sprite that was destroyed, or whose texture was, counts as a miss, and the new one takes
  // over its key.
  if (auto it = cache.find(key);
      it != cache.end() && !it->second->IsDestroyed() && !it->second->GetTexture()->IsDestroyed()) {
    return it->second;
  }
  auto sprite = MakeRoundedPanel(radius, fill, outline, outlineWidth);
  cache[key] = sprite;
  return sprite;
}

std::shared_ptr<Sprite> Placeholders::MakeRoundedPanel(float radius, Color fill, Color outline, float outlineWidth) {
  // Rounded up so that the whole corner and outline fit in the border that slicing leaves
  // unstretched. A radius of 7.5 gives a border of 8 and a size of 18, with two pixels in the
  // middle to stretch.
  const int border = static_cast<int>(std::ceil(std::max(radius, outlineWidth)));
  const int size = border * 2 + 2;
  auto texture = RoundedRectTexture(size, size, radius, fill, outline, outlineWidth);
  const float b = static_cast<float>(border);
  auto sprite = Sprite::Create(texture, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)), {0.5f, 0.5f},
                               100, {b, b, b, b});
  sprite->name = "RoundedPanel";
  return sprite;
}

std::shared_ptr<Sprite> Placeholders::Disc(int diameter, Color fill) {
  // Every avatar and badge asks for one, and each is drawn pixel by pixel: one texture a setting.
  using Key = std::tuple<int, float, float, float, float>;
  static std::map<Key, std::shared_ptr<Sprite>> cache;
  const Key key{diameter, fill.r, fill.g, fill.b, fill.a};
  if (auto it = cache.find(key);
      it != cache.end() && !it->second->IsDestroyed() && !it->second->GetTexture()->IsDestroyed()) {
    return it->second;
  }
  // With a radius of half the side, no straight edge is left and the square becomes a disc.
  auto texture = RoundedRectTexture(diameter, diameter, static_cast<float>(diameter) / 2, fill);
  auto sprite = Sprite::FromTexture(texture);
  sprite->name = "Disc";
  cache[key] = sprite;
  return sprite;
}

}  // namespace Engine
