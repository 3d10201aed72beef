#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/render/Placeholders.h"
#include "engine/test/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/NodeBuilder.h"

namespace Engine {
namespace {

const Color kBackground = Color::FromBytes(20, 24, 48);
const Color kRed = Color::FromBytes(230, 30, 40);
const Color kGreen = Color::FromBytes(40, 200, 90);

std::filesystem::path OutputDirectory() {
  auto dir = std::filesystem::current_path() / "test-out";
  std::filesystem::create_directories(dir);
  return dir;
}

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 3 / 255.0f) {
  const bool near = std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
                    std::fabs(actual.b - expected.b) <= tolerance;
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << actual.r * 255 << ", " << actual.g * 255 << ", " << actual.b * 255
                                       << "), expected (" << expected.r * 255 << ", " << expected.g * 255 << ", "
                                       << expected.b * 255 << ")";
}

// A small screen at a third of the reference resolution: canvas units are
// three screen pixels.
void BuildScreen() {
  NodeBuilder canvas(Node::Create("Canvas"));
  canvas.Add<Canvas>();
  canvas.Add<CanvasScaler>();
  canvas.Child("Background").Stretch().Image(kBackground);
  // 300 × 450 units, 90 right and 150 up from the bottom-left: pixels x 30..130, y 50..200.
  canvas.Child("RedPanel").Anchor(AnchorPreset::BottomLeft, {90, 150}).Size(300, 450).Image(kRed);
  // A rounded panel at the top-right with 60-unit (20-pixel) corners.
  canvas.Child("GreenPanel").Anchor(AnchorPreset::TopRight, {-60, -60}).Size(450, 300).Panel(kGreen, 60);
  // Half transparent over the background.
  canvas.Child("Faded").Anchor(AnchorPreset::BottomRight, {-60, 60}).Size(150, 150).Group(0.5f).Image(Color::White());
  // A quarter of a disc, clockwise from the top.
  canvas.Child("Timer")
      .Anchor(AnchorPreset::Center, {0, -300})
      .Size(300, 300)
      .Image(Color::White())
      .Filled(Image::FillMethod::Radial360, 2, 0.25f);
  canvas.Child("Title").StretchTop(150, 0).Label("Hello", 90, Color::White());
}

TEST(ScreenTest, AHeadlessScreenIsSavedAsAPngWithThePanelWhereItWasPlaced) {
  Harness harness({.width = 360, .height = 640, .raster = true});
  BuildScreen();
  harness.Frame();
  const auto png = OutputDirectory() / "screen_test_panels.png";
  ASSERT_TRUE(harness.Screenshot(png));
  ASSERT_TRUE(std::filesystem::exists(png));

  const RgbaImage image = RgbaImage::LoadPng(png);
  ASSERT_EQ(image.width, 360);
  ASSERT_EQ(image.height, 640);
  // The red panel covers x 30..130, y 50..200 and nothing beside it.
  EXPECT_TRUE(Near(image.PixelAt(80, 125), kRed));
  EXPECT_TRUE(Near(image.PixelAt(31, 51), kRed));
  EXPECT_TRUE(Near(image.PixelAt(128, 198), kRed));
  EXPECT_TRUE(Near(image.PixelAt(28, 125), kBackground));
  EXPECT_TRUE(Near(image.PixelAt(132, 125), kBackground));
  EXPECT_TRUE(Near(image.PixelAt(80, 202), kBackground));
  EXPECT_TRUE(Near(image.PixelAt(10, 10), kBackground));
  // The green panel: x 190..340, y 520..620; its rounded corner leaves the background showing.
  EXPECT_TRUE(Near(image.PixelAt(265, 570), kGreen));
  EXPECT_TRUE(Near(image.PixelAt(339, 619), kBackground, 12 / 255.0f));
  EXPECT_TRUE(Near(image.PixelAt(330, 570), kGreen));
  // Half white over the background.
  EXPECT_TRUE(Near(image.PixelAt(315, 45), Color::Lerp(kBackground, Color::White(), 0.5f), 4 / 255.0f));
  // The quarter fill is the top-right quarter of its square (x 130..230, y 170..270).
  EXPECT_TRUE(Near(image.PixelAt(205, 245), Color::White()));
  EXPECT_TRUE(Near(image.PixelAt(155, 245), kBackground));
  EXPECT_TRUE(Near(image.PixelAt(205, 195), kBackground));
  // The title's text is drawn somewhere in its strip at the top.
  bool bright = false;
  for (int x = 120; x < 240 && !bright; ++x) {
    for (int y = 600; y < 640 && !bright; ++y) bright = image.PixelAt(x, y).r > 0.8f;
  }
  EXPECT_TRUE(bright);
}

TEST(ScreenTest, AListedFrameRasterisesToTheSamePixelsAsTheSoftwareBackend) {
  RgbaImage drawn;
  {
    Harness harness({.width = 360, .height = 640, .raster = true});
    BuildScreen();
    harness.Frame();
    drawn = harness.Pixels();
  }
  Harness listed({.width = 360, .height = 640});
  BuildScreen();
  listed.Frame();
  const RgbaImage later = listed.Pixels();
  ASSERT_EQ(later.width, drawn.width);
  EXPECT_EQ(later.rgba, drawn.rgba);
}

TEST(ScreenTest, ACardTurnedAboutItsVerticalAxisNarrowsOnScreen) {
  Harness harness({.width = 360, .height = 640, .raster = true});
  NodeBuilder canvas(Node::Create("Canvas"));
  canvas.Add<Canvas>();
  canvas.Add<CanvasScaler>();
  canvas.Child("Background").Stretch().Image(kBackground);
  auto card = canvas.Child("Card").Size(300, 450).Image(kRed);
  card.Rotation({0, 60, 0});
  harness.Frame();
  const Rect seen = harness.Find("Canvas/Card").ScreenRect();
  EXPECT_NEAR(seen.width, 50, 0.05f);  // 100 pixels × cos 60°
  const RgbaImage image = harness.Pixels();
  EXPECT_TRUE(Near(image.PixelAt(180, 320), kRed));
  EXPECT_TRUE(Near(image.PixelAt(180 - 30, 320), kBackground));
}

// A rounded card with a one-letter caption, centred on the screen and turned in its plane.
RgbaImage DrawCaptionedCard(float degrees) {
  Harness harness({.width = 360, .height = 640, .raster = true});
  NodeBuilder canvas(Node::Create("Canvas"));
  canvas.Add<Canvas>();
  canvas.Add<CanvasScaler>();
  canvas.Child("Background").Stretch().Image(kBackground);
  // 150 × 90 pixels with 20-pixel corners about the screen's centre (180, 320).
  auto card = canvas.Child("Card").Size(450, 270).Panel(kGreen, 60);
  // A letter that looks like no turn or mirror of itself.
  card.Child("Caption").Stretch().Label("F", 180, Color::White());
  card.Rotation({0, 0, degrees});
  harness.Frame();
  return harness.Pixels();
}

bool IsInk(Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }
bool IsCard(Color c) { return Near(c, kGreen, 0.1f); }

// How far a pixel's centre lies inside a rounded rectangle about the screen's centre (negative: outside).
float DepthInRoundedRect(int x, int y, float width, float height, float radius) {
  const float dx = std::fabs(static_cast<float>(x) + 0.5f - 180) - (width / 2 - radius);
  const float dy = std::fabs(static_cast<float>(y) + 0.5f - 320) - (height / 2 - radius);
  if (dx > 0 && dy > 0) return radius - std::hypot(dx, dy);
  return radius - std::max(dx, dy);
}

struct InkBox {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};

InkBox FindInk(const RgbaImage& image) {
  InkBox box;
  for (int y = 200; y < 440; ++y) {
    for (int x = 60; x < 300; ++x) {
      if (!IsInk(image.PixelAt(x, y))) continue;
      box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
    }
  }
  return box;
}

// Whether a pixel at (x, y) or beside it is ink, or is clearly not: a glyph's
// edge may be filtered on one path and not on the other.
bool InkNearby(const RgbaImage& image, int x, int y, bool ink) {
  for (int ny = y - 1; ny <= y + 1; ++ny) {
    for (int nx = x - 1; nx <= x + 1; ++nx) {
      const Color c = image.PixelAt(nx, ny);
      if (ink ? IsInk(c) : IsCard(c)) return true;
    }
  }
  return false;
}

TEST(ScreenTest, ACardTurnedByQuarterTurnsShowsTheUprightCardTurned) {
  const RgbaImage upright = DrawCaptionedCard(0);
  const InkBox letter = FindInk(upright);
  ASSERT_GT(letter.x1 - letter.x0, 10);
  ASSERT_GT(letter.y1 - letter.y0, 20);
  struct Turn {
    float degrees;
    int quarters;  // counter-clockwise
  };
  for (const Turn turn : {Turn{90, 1}, Turn{180, 2}, Turn{270, 3}, Turn{-90, 3}}) {
    SCOPED_TRACE(turn.degrees);
    const RgbaImage turned = DrawCaptionedCard(turn.degrees);
    const bool across = turn.quarters % 2 == 1;
    // The card: its colour (or its letter's) inside, the background outside, a pixel's band at its edge aside.
    int misdrawn = 0;
    for (int y = 200; y < 440; ++y) {
      for (int x = 60; x < 300; ++x) {
        const float depth = DepthInRoundedRect(x, y, across ? 90.0f : 150.0f, across ? 150.0f : 90.0f, 20);
        if (std::fabs(depth) < 1.5f) continue;
        const bool background = Near(turned.PixelAt(x, y), kBackground, 0.1f);
        misdrawn += background == (depth > 0) ? 1 : 0;
      }
    }
    EXPECT_EQ(misdrawn, 0);
    // The letter: the upright one turned, wherever the layout placed it.
    const InkBox box = FindInk(turned);
    const int width = letter.x1 - letter.x0, height = letter.y1 - letter.y0;
    EXPECT_NEAR(box.x1 - box.x0, across ? height : width, 3);
    EXPECT_NEAR(box.y1 - box.y0, across ? width : height, 3);
    int unlike = 0;
    for (int v = 0; v <= height; ++v) {
      for (int u = 0; u <= width; ++u) {
        const Color seen = upright.PixelAt(letter.x0 + u, letter.y0 + v);
        if (!IsInk(seen) && !IsCard(seen)) continue;
        int tu = u, tv = v, tw = width, th = height;
        for (int q = 0; q < turn.quarters; ++q) {
          const int lastU = tu;
          tu = th - tv;
          tv = lastU;
          std::swap(tw, th);
        }
        unlike += InkNearby(turned, box.x0 + tu, box.y0 + tv, IsInk(seen)) ? 0 : 1;
      }
    }
    EXPECT_LT(unlike, 10);
  }
}

}  // namespace
}  // namespace Engine
