#include "common/view/TextureUtils.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace Vevidu::Common {
namespace {

using Engine::Color;
using Mode = TextureUtils::ImageFilterMode;

// A source whose pixel (x, y) has red x × 40 and green y × 40, so samples show where they came from.
std::shared_ptr<Engine::Texture> Gradient(int w, int h) {
  auto texture = Engine::Texture::Create(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) texture->SetPixel(x, y, Color::FromBytes(x * 40, y * 40, 0, 255));
  }
  return texture;
}

void ExpectNear(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1.5f / 255);
  EXPECT_NEAR(actual.g, expected.g, 1.5f / 255);
  EXPECT_NEAR(actual.b, expected.b, 1.5f / 255);
  EXPECT_NEAR(actual.a, expected.a, 1.5f / 255);
}

TEST(TextureUtilsTest, SizesRoundHalvesToEven) {
  struct Case {
    int size;
    float scale;
    int expected;
  };
  const Case cases[] = {{4, 0.5f, 2}, {3, 0.5f, 2}, {5, 0.5f, 2}, {7, 0.5f, 4}, {4, 2, 8}, {1, 0.4f, 1}};
  for (const auto& c : cases) {
    auto resized = TextureUtils::ResizeTexture(*Gradient(c.size, c.size), Mode::Nearest, c.scale);
    EXPECT_EQ(resized->Width(), c.expected) << c.size << " × " << c.scale;
    EXPECT_EQ(resized->Height(), c.expected);
    EXPECT_EQ(resized->Name(), "TextureUtils Resize Tex");
  }
}

TEST(TextureUtilsTest, AveragingClipsTheFootprintAtTheEdge) {
  auto resized = TextureUtils::ResizeTexture(*Gradient(4, 4), Mode::Average, 0.5f);
  ASSERT_EQ(resized->Width(), 2);
  ExpectNear(resized->GetPixel(0, 0), Color::FromBytes(0, 0, 0, 255));  // source (0, 0) alone
  // The mean of columns 1 and 2 in rows 1 and 2.
  ExpectNear(resized->GetPixel(1, 1), Color::FromBytes(60, 60, 0, 255));
}

TEST(TextureUtilsTest, AScaleOfOneInNearestModeCopies) {
  auto source = Gradient(5, 3);
  auto copy = TextureUtils::ResizeTexture(*source, Mode::Nearest, 1);
  EXPECT_EQ(copy->GetPixels(), source->GetPixels());
  EXPECT_NE(copy.get(), source.get());
}

TEST(TextureUtilsTest, BilinearBlendsTheFourNeighbours) {
  auto source = Gradient(2, 2);
  auto enlarged = TextureUtils::ResizeTexture(*source, Mode::Biliner, 2);
  ASSERT_EQ(enlarged->Width(), 4);
  // Destination (1, 1) samples source (0.5, 0.5): halfway in both directions.
  ExpectNear(enlarged->GetPixel(1, 1), Color::FromBytes(20, 20, 0, 255));
  ExpectNear(enlarged->GetPixel(0, 0), Color::FromBytes(0, 0, 0, 255));
  // Past the last column the edge is taken.
  ExpectNear(enlarged->GetPixel(3, 0), Color::FromBytes(40, 0, 0, 255));
}

TEST(TextureUtilsTest, NearestEnlargingStaysInsideTheSource) {
  auto enlarged = TextureUtils::ResizeTexture(*Gradient(3, 3), Mode::Nearest, 2);
  ASSERT_EQ(enlarged->Width(), 6);
  // Destination x 5 samples 2.5, which rounds to 2: the last column.
  ExpectNear(enlarged->GetPixel(5, 5), Color::FromBytes(80, 80, 0, 255));
  // Destination x 3 samples 1.5, which rounds to the even 2.
  ExpectNear(enlarged->GetPixel(3, 0), Color::FromBytes(80, 0, 0, 255));
}

}  // namespace
}  // namespace Vevidu::Common
