/*
 * Builds a scaled texture by mapping each destination pixel back to a source position and filling
 * it by the chosen filter. Source pixels are read once into a row-by-row array, and the result is
 * collected in a second array before being written to the new texture.
 */
#include "common/view/TextureUtils.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture.h"

namespace Vevidu::Common {

namespace {

using Engine::Color;

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int HalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

Color Lerp(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }

}  // namespace

std::shared_ptr<Engine::Texture> TextureUtils::ResizeTexture(const Engine::Texture& pSource,
                                                             ImageFilterMode pFilterMode, float pScale) {
  const std::vector<Color> source = pSource.GetPixels();
  const int W = pSource.Width();
  const int H = pSource.Height();
  // The minimum of 1 also keeps the divisions by w and h below from dividing by zero.
  const int w = std::max(1, HalfEven(static_cast<double>(W) * pScale));
  const int h = std::max(1, HalfEven(static_cast<double>(H) * pScale));
  // Clamping matters when enlarging: from width 3 to 6, x = 5 maps to 2.5, whose ceiling 3 is past
  // the last column and becomes 2.
  auto at = [&](int x, int y) -> const Color& {
    return source[static_cast<std::size_t>(std::clamp(y, 0, H - 1)) * static_cast<std::size_t>(W) +
                  static_cast<std::size_t>(std::clamp(x, 0, W - 1))];
  };
  std::vector<Color> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // Half the source area covered by one destination pixel, used only by Average.
  const float hx = static_cast<float>(W) / static_cast<float>(w) * 0.5f;
  const float hy = static_cast<float>(H) / static_cast<float>(h) * 0.5f;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const int x = static_cast<int>(i % static_cast<std::size_t>(w));
    const int y = static_cast<int>(i / static_cast<std::size_t>(w));
    const float cx = static_cast<float>(x) / static_cast<float>(w) * static_cast<float>(W);
    const float cy = static_cast<float>(y) / static_cast<float>(h) * static_cast<float>(H);
    switch (pFilterMode) {
      case ImageFilterMode::Nearest: pixels[i] = at(HalfEven(cx), HalfEven(cy)); break;
      case ImageFilterMode::Biliner: {
        // At a whole position floor and ceiling coincide and the fraction is 0, so the source
        // pixel is taken unblended.
        const int x0 = static_cast<int>(std::floor(cx)), x1 = static_cast<int>(std::ceil(cx));
        const int y0 = static_cast<int>(std::floor(cy)), y1 = static_cast<int>(std::ceil(cy));
        const float fx = cx - std::floor(cx);
        const float fy = cy - std::floor(cy);
        const Color lower = Lerp(at(x0, y0), at(x1, y0), fx);
        const Color upper = Lerp(at(x0, y1), at(x1, y1), fx);
        pixels[i] = Lerp(lower, upper, fy);
        break;
      }
      case ImageFilterMode::Average: {
        // The upper ends are exclusive. From width 4 to 2, hx is 1: x = 1 has cx = 2 and averages
        // columns 1 and 2, while x = 0 is cut at the edge to column 0 alone.
        const int xFrom = std::max(static_cast<int>(std::floor(cx - hx)), 0);
        const int xTo = std::min(static_cast<int>(std::ceil(cx + hx)), W);
        const int yFrom = std::max(static_cast<int>(std::floor(cy - hy)), 0);
        const int yTo = std::min(static_cast<int>(std::ceil(cy + hy)), H);
        Color sum(0, 0, 0, 0);
        int count = 0;
        for (int sy = yFrom; sy < yTo; ++sy) {
          for (int sx = xFrom; sx < xTo; ++sx) {
            sum = sum + at(sx, sy);
            ++count;
          }
        }
        pixels[i] = count > 0 ? sum / static_cast<float>(count) : Color(0, 0, 0, 0);
        break;
      }
    }
  }
  auto result = Engine::Texture::Create(w, h, "TextureUtils Resize Tex");
  result->SetPixels(pixels);
  result->Apply();
  return result;
}

}  // namespace Vevidu::Common
