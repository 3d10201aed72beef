#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/fx/BlurSource.h"
#include "engine/fx/BlurredImage.h"
#include "engine/render/BoxBlur.h"
#include "engine/test/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"

namespace Engine {
namespace {

constexpr int kWidth = 60;
constexpr int kHeight = 20;
constexpr int kRow = 10;

// A screen whose left half is black and right half white, with a blurred
// image over all of it; the edge is at x = 30.
struct BlurScreen {
  Image* left = nullptr;
  BlurSource* source = nullptr;

  BlurScreen(float strength, float maxUpdateRate) {
    NodeBuilder canvas(Node::Create("Canvas"));
    canvas.Add<Canvas>();
    left = canvas.Child("Left").Stretch(0, 0, kWidth / 2.0f, 0).Image(Color::Black()).Get<Image>();
    canvas.Child("Right").Stretch(kWidth / 2.0f, 0, 0, 0).Image(Color::White());
    NodeBuilder overlay = canvas.Child("Blur").Stretch();
    source = &overlay.Add<BlurSource>();
    source->strength = strength;
    source->maxUpdateRate = maxUpdateRate;
    overlay.Add<BlurredImage>().source = source;
  }
};

int RedAt(const RgbaImage& image, int x) { return static_cast<int>(std::lround(image.PixelAt(x, kRow).r * 255)); }

TEST(BlurTest, ASharpEdgeBehindTheCaptureIsAGradientInTheBlurredImage) {
  Harness harness({.width = kWidth, .height = kHeight, .raster = true});
  BlurScreen screen(3, INFINITY);
  harness.Frame();

  // The capture sits just before the blurred image, after what it blurs.
  const auto& shown = harness.Shown();
  ASSERT_EQ(shown.blurCaptures.size(), 1u);
  EXPECT_EQ(shown.items.at(shown.blurCaptures[0].beforeItem).graphicType, "BlurredImage");
  EXPECT_EQ(shown.blurCaptures[0].beforeItem, 2u);

  const RgbaImage pixels = harness.Pixels();
  EXPECT_LE(RedAt(pixels, 18), 3);
  EXPECT_GE(RedAt(pixels, 42), 252);
  for (int x = 18; x < 42; ++x) EXPECT_LE(RedAt(pixels, x), RedAt(pixels, x + 1)) << x;
  // Both sides of the edge are between black and white now.
  EXPECT_GT(RedAt(pixels, 27), 10);
  EXPECT_LT(RedAt(pixels, 27), 128);
  EXPECT_GT(RedAt(pixels, 32), 128);
  EXPECT_LT(RedAt(pixels, 32), 245);
}

TEST(BlurTest, StrengthZeroShowsThePictureUnchanged) {
  Harness harness({.width = kWidth, .height = kHeight, .raster = true});
  BlurScreen screen(0, INFINITY);
  harness.Frame();
  const RgbaImage pixels = harness.Pixels();
  for (int x = 0; x < kWidth; ++x) EXPECT_EQ(RedAt(pixels, x), x < kWidth / 2 ? 0 : 255) << x;
}

TEST(BlurTest, AChangeBehindShowsOnlyWhileTheSourceMayUpdate) {
  struct Case {
    float maxUpdateRate;
    double wait;  // seconds after the change
    bool showsChange;
  };
  const Case cases[] = {
      {INFINITY, 0, true}, {0, 0, false},  // frozen: the first picture stays
      {0, 5, false},       {2, 0, false},  // at most twice a second: not yet
      {2, 0.6, true},                      // a new picture after half a second
  };
  for (const auto& c : cases) {
    Harness harness({.width = kWidth, .height = kHeight, .raster = true});
    BlurScreen screen(1, c.maxUpdateRate);
    harness.Frame();
    screen.left->SetColor(Color::FromBytes(255, 0, 0));
    harness.Advance(c.wait);
    harness.Frame();
    EXPECT_EQ(RedAt(harness.Pixels(), 5) > 200, c.showsChange) << c.maxUpdateRate << " after " << c.wait;
  }
}

TEST(BlurTest, ADisabledSourceOrAMissingOneDrawsNothing) {
  Harness harness({.width = kWidth, .height = kHeight, .raster = true});
  BlurScreen screen(3, INFINITY);
  screen.source->SetEnabled(false);
  harness.Frame();
  EXPECT_TRUE(harness.Shown().ForPath("Canvas/Blur").empty());
  EXPECT_TRUE(harness.Shown().blurCaptures.empty());
  EXPECT_EQ(RedAt(harness.Pixels(), 29), 0);
  EXPECT_EQ(RedAt(harness.Pixels(), 30), 255);
}

// A step from black to white blurred by a Gaussian of deviation σ rises from
// 16 % to 84 % over 2σ; the box passes (shrunk first for wide blurs) come close.
TEST(BlurTest, TheBoxPassesSpreadAnEdgeLikeAGaussian) {
  for (const float sigma : {2.0f, 3.0f, 8.0f, 15.0f}) {
    RgbaImage step{240, 4, {}};
    for (int y = 0; y < step.height; ++y) {
      for (int x = 0; x < step.width; ++x) {
        const std::uint8_t v = x < step.width / 2 ? 0 : 255;
        step.rgba.insert(step.rgba.end(), {v, v, v, 255});
      }
    }
    const RgbaImage blurred = BoxBlur::Apply(step, sigma);
    const int factor = BoxBlur::ShrinkFactor(sigma);
    ASSERT_EQ(blurred.width, step.width / factor) << sigma;
    const auto crossing = [&](float level) {
      for (int x = 0; x + 1 < blurred.width; ++x) {
        const float a = blurred.rgba[static_cast<std::size_t>(x) * 4] / 255.0f;
        const float b = blurred.rgba[static_cast<std::size_t>(x + 1) * 4] / 255.0f;
        if (a <= level && b > level) return (static_cast<float>(x) + (level - a) / (b - a) + 0.5f) * factor;
      }
      return -1.0f;
    };
    EXPECT_NEAR(crossing(0.84f) - crossing(0.16f), 2 * sigma, 0.1f * sigma) << sigma;
  }
}

}  // namespace
}  // namespace Engine
