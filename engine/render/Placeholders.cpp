#include "engine/render/Placeholders.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace Engine {

namespace {

// Signed distance from a pixel centre to the edge of a rounded rectangle (negative inside).
float RoundedDistance(float px, float py, float w, float h, float r) {
  const float qx = std::fabs(px - w / 2) - (w / 2 - r);
  const float qy = std::fabs(py - h / 2) - (h / 2 - r);
  const float ox = std::max(qx, 0.0f);
  const float oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

Color Over(Color top, Color bottom) {
  const float a = top.a + bottom.a * (1 - top.a);
  if (a <= 0) return Color::Clear();
  return {(top.r * top.a + bottom.r * bottom.a * (1 - top.a)) / a,
          (top.g * top.a + bottom.g * bottom.a * (1 - top.a)) / a,
          (top.b * top.a + bottom.b * bottom.a * (1 - top.a)) / a, a};
}

}  // namespace

std::shared_ptr<Texture> Placeholders::RoundedRectTexture(int width, int height, float radius, Color fill,
                                                          Color outline, float outlineWidth) {
  auto texture = Texture::Create(width, height, "Placeholder");
  const float w = static_cast<float>(texture->Width());
  const float h = static_cast<float>(texture->Height());
  const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
  for (int y = 0; y < texture->Height(); ++y) {
    for (int x = 0; x < texture->Width(); ++x) {
      const float d = RoundedDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, w, h, r);
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      Color c = fill;
      if (outlineWidth > 0) {
        const float ring = std::clamp(0.5f - std::fabs(d + outlineWidth / 2) + outlineWidth / 2, 0.0f, 1.0f);
        c = Over(outline.WithAlpha(outline.a * ring), fill);
      }
      texture->SetPixel(x, y, c.WithAlpha(c.a * coverage));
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
  if (auto it = cache.find(key);
      it != cache.end() && !it->second->IsDestroyed() && !it->second->GetTexture()->IsDestroyed()) {
    return it->second;
  }
  auto sprite = MakeRoundedPanel(radius, fill, outline, outlineWidth);
  cache[key] = sprite;
  return sprite;
}

std::shared_ptr<Sprite> Placeholders::MakeRoundedPanel(float radius, Color fill, Color outline, float outlineWidth) {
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
  auto texture = RoundedRectTexture(diameter, diameter, static_cast<float>(diameter) / 2, fill);
  auto sprite = Sprite::FromTexture(texture);
  sprite->name = "Disc";
  cache[key] = sprite;
  return sprite;
}

}  // namespace Engine
