#pragma once

#include <string>

#include "engine/math/Rect.h"

namespace Vevidu::Game {

// A phone screen that the screenshot tests draw at.
struct ScreenSize {
  int width;
  int height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// The phone screens of every screenshot test: a small, a common and a tall one.
inline constexpr ScreenSize kPhoneSizes[] = {{720, 1280}, {1080, 1920}, {1080, 2400}};
// The sizes the walks of the booted game check the screens at: the window's and the three phones'.
inline constexpr ScreenSize kWalkSizes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}};

inline bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
  return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

// Inside the screen, allowing half a pixel of rounding at the far edges.
inline bool Inside(const Engine::Rect& r, const ScreenSize& size) {
  return r.XMin() >= 0 && r.YMin() >= 0 && r.XMax() <= static_cast<float>(size.width) + 0.5F &&
         r.YMax() <= static_cast<float>(size.height) + 0.5F;
}

}  // namespace Vevidu::Game
