/*
 * Derives a cell's two colours from its index alone: each call seeds its own generator, so an
 * index gets the same colours every time.
 */
#include "ui/widgets/TestCellColors.h"

#include <limits>

#include "common/random/SplitMix64.h"

namespace Vevidu::Game {

namespace {

// (−value) mod 256, always 0..255.
int NegatedByte(std::int32_t value) { return ((-(value % 256)) % 256 + 256) % 256; }

}  // namespace

TestCellColors TestCellColors::ForIndex(std::int32_t cellIndex) {
  Common::SplitMix64 random(static_cast<std::uint32_t>(cellIndex));
  int channels[3];
  // A draw of 300 leaves 44 after the modulo, which is negated to 212.
  for (int& channel : channels) channel = NegatedByte(random.Next(std::numeric_limits<std::int32_t>::max()));
  TestCellColors colors;
  colors.background = Engine::Color(static_cast<float>(channels[0]) / 255, static_cast<float>(channels[1]) / 255,
                                    static_cast<float>(channels[2]) / 255, 140.0f / 255);
  // Channel 212 gives the label 43. The label is opaque, unlike the background.
  colors.label = Engine::Color(static_cast<float>(255 - channels[0]) / 255, static_cast<float>(255 - channels[1]) / 255,
                               static_cast<float>(255 - channels[2]) / 255, 1);
  return colors;
}

}  // namespace Vevidu::Game
