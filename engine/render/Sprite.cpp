/*
 * Builds sprites over a shared texture and converts their pixel rectangles to texture coordinates.
 * FromTexture goes through Create, so both share its defaults.
 */
#include "engine/render/Sprite.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                                       SpriteBorder border) {
  auto sprite = std::make_shared<Sprite>(Token{});
  // Reads the name before the move below empties `texture`.
  sprite->name = texture ? texture->Name() : std::string();
  sprite->texture_ = std::move(texture);
  sprite->rect_ = rect;
  sprite->pivot_ = pivot;
  sprite->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  sprite->border_ = border;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
  const Rect rect(0, 0, texture ? static_cast<float>(texture->Width()) : 0,
                  texture ? static_cast<float>(texture->Height()) : 0);
  return Create(std::move(texture), rect, {0.5f, 0.5f}, 100);
}

Rect Sprite::UvRect() const {
  if (!texture_) return {0, 0, 1, 1};
  const float w = static_cast<float>(texture_->Width());
  const float h = static_cast<float>(texture_->Height());
  // A rectangle at x 32, 16 wide, on a 128-pixel-wide texture gives u 0.25 and width 0.125.
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace Engine
