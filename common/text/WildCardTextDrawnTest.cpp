/*
 * Renders a label whose text went through the wildcard conversion and checks pixels rather than
 * markup. After one frame, the label's layout gives each glyph's box, and the brightest pixel in
 * that box is compared with the colour expected for the letter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/text/StringUtils.h"
#include "engine/test/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NodeBuilder.h"

namespace Vevidu::Common {
namespace {

using Engine::Color;

constexpr Color kEmphasis = Color::FromBytes(0xFF, 0x2E, 0x65);

// The pixel of the glyph's box that is furthest from the black background.
Color BrightestIn(const Engine::RgbaImage& image, const Engine::Rect& box) {
  Color best = Color::Black();
  for (int y = static_cast<int>(box.YMin()); y < static_cast<int>(box.YMax()); ++y) {
    for (int x = static_cast<int>(box.XMin()); x < static_cast<int>(box.XMax()); ++x) {
      const Color c = image.PixelAt(x, y);
      // The channel sum ranks pixels, and the strict comparison keeps the first of equals; a box
      // that covers no whole pixel yields black.
      if (c.r + c.g + c.b > best.r + best.g + best.b) best = c;
    }
  }
  return best;
}

// Each channel must match by itself, so a surplus in one cannot hide a shortfall in another.
bool Near(Color a, Color b) {
  return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
}

TEST(WildCardTextDrawnTest, AnEmphasisedWordIsDrawnInTheEmphasisColourAndTheRestInWhite) {
  Engine::Harness harness({.width = 600, .height = 200, .raster = true});
  Engine::NodeBuilder canvas(Engine::Node::Create("Canvas"));
  canvas.Add<Engine::Canvas>();
  canvas.Child("Text").Stretch().Label(StringUtils::ApplyWildCards("Win <strong>BIG</strong> now"), 80, Color::White(),
                                       Engine::Label::Alignment::UpperLeft);
  harness.Frame();
  const auto image = harness.Pixels();
  const auto& layout = harness.Find("Canvas/Text").One().GetComponent<Engine::Label>()->Layout();
  // Nine letters are expected: the two spaces and the tags produce no glyphs.
  ASSERT_EQ(layout.glyphs.size(), 9u);
  int emphasised = 0;
  // With a screen height of 200, a box from 10 to 90 below the top becomes 110 to 190 above the
  // bottom.
  for (const auto& glyph : layout.glyphs) {
    // Layout boxes run from the top-left corner down; the screen's rows run up.
    const Engine::Rect onScreen(glyph.quad.x, 200 - glyph.quad.YMax(), glyph.quad.width, glyph.quad.height);
    const Color seen = BrightestIn(image, onScreen);
    const bool inStrong = glyph.codepoint == 'B' || glyph.codepoint == 'G' || glyph.codepoint == 'I';
    EXPECT_TRUE(Near(seen, inStrong ? kEmphasis : Color::White())) << static_cast<char>(glyph.codepoint);
    emphasised += inStrong ? 1 : 0;
  }
  EXPECT_EQ(emphasised, 3);
}

}  // namespace
}  // namespace Vevidu::Common
