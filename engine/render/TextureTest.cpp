/*
 * Checks textures from pixel access through encoding and loading to destruction, and the sprite
 * made from a whole texture. Colour access counts rows from the bottom while the raw bytes start
 * with the top row, so the first case checks both orders. The encoding cases compare what comes
 * back with what went in, exactly for PNG and within a tolerance for JPEG.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Sprite.h"

namespace Engine {
namespace {

TEST(TextureTest, PixelsRunFromTheBottomRowUp) {
  auto texture = Texture::Create(2, 2);
  texture->SetPixel(0, 0, Color(1, 0, 0, 1));  // bottom-left
  texture->SetPixel(1, 1, Color(0, 0, 1, 1));  // top-right
  const auto pixels = texture->GetPixels();
  ASSERT_EQ(pixels.size(), 4u);
  EXPECT_EQ(pixels[0], Color(1, 0, 0, 1));
  EXPECT_EQ(pixels[3], Color(0, 0, 1, 1));
  // Stored top row first, as the backends upload it: the red pixel is in the last row.
  EXPECT_EQ(texture->Rgba()[8], 255);
  // Four bytes a pixel and two pixels a row put the last row at byte 8. Byte 6 is the blue of the
  // second pixel in the top row: 4 + 2.
  EXPECT_EQ(texture->Rgba()[0], 0);
  EXPECT_EQ(texture->Rgba()[6], 255);
}

TEST(TextureTest, SetPixelsRoundTripsThroughGetPixels) {
  auto texture = Texture::Create(3, 2);
  std::vector<Color> pixels;
  // With i up to 5 the channels stay within a byte (red 0 to 200, green 255 down to 55), and no
  // two pixels are equal, so a swapped row or column would show.
  for (int i = 0; i < 6; ++i) pixels.push_back(Color::FromBytes(i * 40, 255 - i * 40, i * 10, 255));
  texture->SetPixels(pixels);
  EXPECT_EQ(texture->GetPixels(), pixels);
}

TEST(TextureTest, PngEncodesAndDecodesLosslessly) {
  auto texture = Texture::Create(5, 3, "original");
  // The low alpha matters: colour scaled by alpha on the way would not come back as 10, 20, 30.
  texture->SetPixel(4, 2, Color::FromBytes(10, 20, 30, 40));
  texture->SetPixel(0, 0, Color::FromBytes(200, 100, 50, 255));
  const auto png = texture->EncodeToPng();
  ASSERT_FALSE(png.empty());
  auto decoded = Texture::Decode(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Width(), 5);
  EXPECT_EQ(decoded->Height(), 3);
  EXPECT_EQ(decoded->GetPixels(), texture->GetPixels());
}

TEST(TextureTest, JpegDecodesToItsSize) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 200, 0, 255));
  const auto file = std::filesystem::temp_directory_path() / ("vevidu-jpeg-" + std::to_string(getpid()) + ".jpg");
  ASSERT_EQ(IMG_SaveJPG(surface, file.c_str(), 95), 0);
  SDL_FreeSurface(surface);
  auto texture = Texture::Load(file);
  // Removed before the check below, which leaves the test on failure and would otherwise leave the
  // file behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 16);
  EXPECT_EQ(texture->Height(), 8);
  // JPEG is lossy, so the green only has to be near 200 / 255, about 0.784.
  EXPECT_NEAR(texture->GetPixel(8, 4).g, 200 / 255.0f, 0.05f);
}

TEST(TextureTest, BytesThatAreNoPictureGiveNoTexture) {
  const std::vector<std::uint8_t> garbage{1, 2, 3, 4, 5};
  EXPECT_EQ(Texture::Decode(garbage), nullptr);
  EXPECT_EQ(Texture::Decode({}), nullptr);
  EXPECT_EQ(Texture::Load("/nonexistent/picture.png"), nullptr);
}

TEST(TextureTest, DestroyReleasesTheTextureAndTheLiveCountFollows) {
  // Counts are compared with this start value, since other textures may be alive in the process.
  const auto before = Texture::LiveCount();
  auto texture = Texture::Create(64, 64);
  EXPECT_EQ(Texture::LiveCount(), before + 1);
  texture->Destroy();
  EXPECT_TRUE(texture->IsDestroyed());
  EXPECT_EQ(Texture::LiveCount(), before);
  // A second Destroy, and then the release of the object itself, must not lower the count again.
  texture->Destroy();
  EXPECT_EQ(Texture::LiveCount(), before);
  texture.reset();
  EXPECT_EQ(Texture::LiveCount(), before);
}

TEST(TextureTest, AWholeTextureSpriteIsCentredAtAHundredPixelsPerUnit) {
  auto sprite = Sprite::FromTexture(Texture::Create(30, 20));
  EXPECT_EQ(sprite->GetRect(), Rect(0, 0, 30, 20));
  EXPECT_EQ(sprite->Pivot(), Vec2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 100);
  EXPECT_EQ(sprite->UvRect(), Rect(0, 0, 1, 1));
}

}  // namespace
}  // namespace Engine
