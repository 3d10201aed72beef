/*
 * Blurs an image by optionally shrinking it, then running three box passes, each along the rows
 * and then the columns. Apply picks the shrink factor, scales sigma down to match and derives the
 * box widths from it. The result keeps the shrunken size, so callers must not assume the input's
 * dimensions.
 */
#include "engine/render/BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Engine {

namespace {

constexpr int kPasses = 3;

// The mean of each factor × factor block (the last row and column of blocks may be smaller).
RgbaImage Shrink(const RgbaImage& image, int factor) {
  RgbaImage out;
  // Rounds up so that leftover pixels get a block: width 10 with factor 4 gives 3 columns, the
  // last averaging 2. Every block thus holds at least one pixel and `count` is never zero.
  out.width = (image.width + factor - 1) / factor;
  out.height = (image.height + factor - 1) / factor;
  out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      std::uint32_t sum[4] = {0, 0, 0, 0};
      std::uint32_t count = 0;
      for (int sy = y * factor; sy < std::min(image.height, (y + 1) * factor); ++sy) {
        for (int sx = x * factor; sx < std::min(image.width, (x + 1) * factor); ++sx) {
          const std::size_t at = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(image.width) + sx) * 4;
          for (int c = 0; c < 4; ++c) sum[c] += image.rgba[at + static_cast<std::size_t>(c)];
          ++count;
        }
      }
      const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + x) * 4;
      for (int c = 0; c < 4; ++c)
        out.rgba[at + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(sum[c] / count);
    }
  }
  return out;
}

// One box pass of `radius` along a line of `count` pixels `stride` bytes apart, edges clamped.
void BoxLine(std::uint8_t* line, int count, std::size_t stride, int radius, std::vector<std::uint8_t>& scratch) {
  scratch.resize(static_cast<std::size_t>(count) * 4);
  const auto pixel = [&](int i) { return line + static_cast<std::size_t>(std::clamp(i, 0, count - 1)) * stride; };
  const int width = 2 * radius + 1;
  for (int c = 0; c < 4; ++c) {
    int sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += pixel(i)[c];
    for (int i = 0; i < count; ++i) {
      scratch[static_cast<std::size_t>(i) * 4 + static_cast<std::size_t>(c)] =
          static_cast<std::uint8_t>((sum + width / 2) / width);
      // Slides the window by adding the pixel that enters and subtracting the one that leaves, so
      // the cost doesn't grow with the radius. Reads need the unblurred line, hence the scratch
      // copy. With radius 1, the values 0, 0, 90 become 0, 30, 60, the edge pixel counting twice.
      sum += pixel(i + radius + 1)[c] - pixel(i - radius)[c];
    }
  }
  for (int i = 0; i < count; ++i) std::copy_n(&scratch[static_cast<std::size_t>(i) * 4], 4, pixel(i));
}

}  // namespace

int BoxBlur::ShrinkFactor(float sigma) { return std::max(1, static_cast<int>(sigma / 3)); }

RgbaImage BoxBlur::Apply(const RgbaImage& image, float sigma) {
  if (sigma <= 0 || image.IsEmpty()) return image;
  const int factor = ShrinkFactor(sigma);
  RgbaImage out = factor > 1 ? Shrink(image, factor) : image;
  const float shrunk = sigma / static_cast<float>(factor);
  // Boxes of odd widths w add variances (w² − 1) / 12: the first passes take
  // the narrower of two widths 2 apart so that the sum meets σ² (Kovesi's choice).
  const float variance = 12 * shrunk * shrunk;
  int narrow = static_cast<int>(std::sqrt(variance / kPasses + 1));
  if (narrow % 2 == 0) --narrow;
  // Sigma 10 shrinks by 3 to about 3.33, so the variance term is 133.3 and `narrow` goes from 6
  // down to 5. This gives 0.44, rounded to 0 narrow passes: all three are 7 wide, radius 3.
  const float narrowPasses =
      (variance - kPasses * narrow * narrow - 4.0f * kPasses * narrow - 3.0f * kPasses) / (-4.0f * narrow - 4.0f);
  const int narrowCount = std::clamp(static_cast<int>(std::lround(narrowPasses)), 0, kPasses);
  std::vector<std::uint8_t> scratch;
  const auto rowBytes = static_cast<std::size_t>(out.width) * 4;
  for (int pass = 0; pass < kPasses; ++pass) {
    const int radius = (pass < narrowCount ? narrow : narrow + 2) / 2;
    // A box one pixel wide changes nothing; small sigmas get here with `narrow` at 1.
    if (radius == 0) continue;
    for (int y = 0; y < out.height; ++y) {
      BoxLine(out.rgba.data() + static_cast<std::size_t>(y) * rowBytes, out.width, 4, radius, scratch);
    }
    for (int x = 0; x < out.width; ++x) {
      BoxLine(out.rgba.data() + static_cast<std::size_t>(x) * 4, out.height, rowBytes, radius, scratch);
    }
  }
  return out;
}

}  // namespace Engine
