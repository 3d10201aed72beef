#pragma once

#include <optional>

#include "engine/math/Rect.h"

namespace Engine {

// The size of the screen (or window, or offscreen surface) in pixels, with the
// area that system bars and cut-outs leave free. The frame loop sets it;
// tests set it directly.
class Screen {
 public:
  static int Width();
  static int Height();
  static float Dpi();
  // Pixels, origin at the bottom-left; the whole screen unless one was set.
  static RectI SafeArea();

  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeArea(std::optional<RectI> area);
  // 1080 × 1920 at 160 dpi, no safe-area inset.
  static void Reset();
};

}  // namespace Engine
