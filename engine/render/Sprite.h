#pragma once

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

namespace Engine {

// Nine-slice borders in pixels: left, bottom, right, top.
struct SpriteBorder {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
  bool IsEmpty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// A region of a texture shown by images: its rectangle in pixels (origin at
// the texture's bottom-left), pivot, pixels per unit and nine-slice borders.
class Sprite {
  struct Token {};

 public:
  explicit Sprite(Token) {}

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100, SpriteBorder border = {});
  // The whole texture, pivot at the centre, 100 pixels per unit.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);

  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  Rect GetRect() const { return rect_; }
  Vec2 Pivot() const { return pivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  SpriteBorder Border() const { return border_; }
  // The sprite's rectangle in texture coordinates (0..1, v up).
  Rect UvRect() const;
  std::string name;

  // Releases it (not its texture); a destroyed sprite draws nothing.
  void Destroy() { destroyed_ = true; }
  bool IsDestroyed() const { return destroyed_; }

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vec2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100;
  SpriteBorder border_;
  bool destroyed_ = false;
};

}  // namespace Engine
