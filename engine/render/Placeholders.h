#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {

// Pictures drawn in code where the game has no art: anti-aliased rounded
// rectangles (as nine-slice sprites, so one small texture fits any panel or
// button) and discs.
class Placeholders {
 public:
  static std::shared_ptr<Texture> RoundedRectTexture(int width, int height, float radius, Color fill,
                                                     Color outline = Color::Clear(), float outlineWidth = 0);
  // A sliced sprite whose corners have `radius` pixels.
  static std::shared_ptr<Sprite> RoundedPanel(float radius, Color fill, Color outline = Color::Clear(),
                                              float outlineWidth = 0);
  static std::shared_ptr<Sprite> Disc(int diameter, Color fill);

 private:
  static std::shared_ptr<Sprite> MakeRoundedPanel(float radius, Color fill, Color outline, float outlineWidth);
};

}  // namespace Engine
