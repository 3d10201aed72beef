/*
 * Draws one rounded rectangle with an outline and one without, and checks single pixels at the
 * centre, along the edges, past the corners and on a corner's rim.
 */
#include "engine/render/Placeholders.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace Engine {
namespace {

// A 40 × 30 rectangle with corners of radius 8; pixels are counted from the bottom left.
TEST(PlaceholdersTest, ARoundedRectangleIsFilledInsideOutlinedAtItsEdgeAndClearPastItsCorners) {
  const Color fill = Color::FromBytes(240, 230, 200);
  const Color outline = Color::FromBytes(40, 60, 80);
  const auto outlined = Placeholders::RoundedRectTexture(40, 30, 8, fill, outline, 2);
  const auto plain = Placeholders::RoundedRectTexture(40, 30, 8, fill);
  struct Case {
    const char* name;
    int x, y;
    Color outlined, plain;
  };
  // Pixels outside keep the fill's colour with alpha 0, in the outlined picture too, so the
  // expected value is not Color::Clear().
  const Color clear = fill.WithAlpha(0);
  for (const Case& c : {Case{"the centre", 20, 15, fill, fill}, Case{"just inside the outline", 2, 15, fill, fill},
                        Case{"the left edge", 0, 15, outline, fill}, Case{"the right edge", 39, 15, outline, fill},
                        Case{"the top edge", 20, 29, outline, fill}, Case{"the bottom edge", 20, 0, outline, fill},
                        Case{"past the bottom-left corner", 0, 0, clear, clear},
                        Case{"past the top-right corner", 39, 29, clear, clear}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outlined->GetPixel(c.x, c.y), c.outlined);
    EXPECT_EQ(plain->GetPixel(c.x, c.y), c.plain);
  }
  // The rim of a corner is partly covered.
  const float rim = plain->GetPixel(2, 2).a;
  // The centre of pixel (2, 2) lies about 0.22 inside the arc, which gives a coverage of about
  // 0.72.
  EXPECT_GT(rim, 0.0f);
  EXPECT_LT(rim, 1.0f);
}

}  // namespace
}  // namespace Engine
