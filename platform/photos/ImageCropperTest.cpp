/*
 * Feeds small painted textures to the cropper and inspects what its callback received: the size
 * and pixels of the cut, the blending over a background, and the cancelled case. Crop turns the
 * callback into a returned Answer, which works because Show calls back before it returns.
 */
#include "platform/photos/ImageCropper.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace Platform::Photos {
namespace {

using Engine::Color;

const Color kRed(1, 0, 0);
const Color kGreen(0, 1, 0);
const Color kBlue(0, 0, 1);

// 300 × 200: a red band on the left, green in the middle 200 px, blue on the right.
std::shared_ptr<Engine::Texture> Bands() {
  auto texture = Engine::Texture::Create(300, 200, "Bands");
  for (int y = 0; y < 200; ++y) {
    // Green covers x from 50 to 249, exactly the middle square, so a cut shifted by one column
    // would show red or blue at an edge.
    for (int x = 0; x < 300; ++x) texture->SetPixel(x, y, x < 50 ? kRed : x < 250 ? kGreen : kBlue);
  }
  texture->Apply();
  return texture;
}

struct Answer {
  // Tells a callback that reported a cancel from one that never came.
  bool called = false;
  bool confirmed = false;
  std::shared_ptr<Engine::Texture> source;
  std::shared_ptr<Engine::Texture> cropped;
};

Answer Crop(ImageCropper& cropper, const std::shared_ptr<Engine::Texture>& image, const CropSettings& settings,
            const ImageCropper::ResizePolicy& policy) {
  Answer answer;
  // Captures the local answer by reference, which holds only while the callback runs inside Show.
  cropper.Show(image, settings, policy, [&](bool confirmed, auto source, auto cropped) {
    answer = {true, confirmed, std::move(source), std::move(cropped)};
  });
  return answer;
}

TEST(ImageCropperTest, CutsTheMiddleSquareAtTheSizeThePolicyAnswers) {
  ImageCropper cropper;
  CropSize asked;
  const auto image = Bands();
  const Answer answer = Crop(cropper, image, {}, [&](CropSize selection) {
    asked = selection;
    return CropSize{256, 256};
  });
  ASSERT_TRUE(answer.called);
  EXPECT_TRUE(answer.confirmed);
  EXPECT_EQ(answer.source, image);
  // The policy must be asked with the selection, whose side is the shorter one of 300 × 200, and
  // not with the picture's size.
  EXPECT_EQ(asked.width, 200);
  EXPECT_EQ(asked.height, 200);
  ASSERT_NE(answer.cropped, nullptr);
  EXPECT_EQ(answer.cropped->Width(), 256);
  EXPECT_EQ(answer.cropped->Height(), 256);
  // The corners sample the outermost pixels of the square, where a wrong offset or scale would
  // show first.
  for (auto [x, y] : {std::pair{0, 0}, {255, 0}, {0, 255}, {255, 255}, {128, 128}}) {
    EXPECT_EQ(answer.cropped->GetPixel(x, y), kGreen) << x << "," << y;
  }
}

TEST(ImageCropperTest, ShowsTheBackgroundThroughClearPixels) {
  ImageCropper cropper;
  auto image = Engine::Texture::Create(4, 4);  // transparent black
  image->SetPixel(0, 0, Color(1, 0, 0, 0.5F));
  CropSettings settings;
  settings.ImageBackground = Color::White();
  // The output is as large as the source, so each pixel samples itself: for x = 3, 7 * 4 / 8 = 3.
  const Answer answer = Crop(cropper, image, settings, [](CropSize) { return CropSize{4, 4}; });
  ASSERT_NE(answer.cropped, nullptr);
  EXPECT_EQ(answer.cropped->GetPixel(3, 3), Color::White());
  // Half-transparent red over opaque white: red is 0.5 + 0.5 = 1, green 0 + 0.5 = 0.5 and alpha
  // 0.5 + 0.5 = 1.
  const Color half = answer.cropped->GetPixel(0, 0);
  EXPECT_NEAR(half.r, 1.0F, 0.01F);
  EXPECT_NEAR(half.g, 0.5F, 0.01F);
  EXPECT_NEAR(half.a, 1.0F, 0.01F);
}

TEST(ImageCropperTest, APlayerWhoCancelsGetsNoCutAndTheSourceBack) {
  ImageCropper cropper;
  cropper.Confirms = false;
  const auto image = Bands();
  // Counted once the source exists, so an equal count afterwards shows that the cancel left no
  // further texture alive.
  const std::size_t live = Engine::Texture::LiveCount();
  const Answer answer = Crop(cropper, image, {}, [](CropSize) { return CropSize{256, 256}; });
  ASSERT_TRUE(answer.called);
  EXPECT_FALSE(answer.confirmed);
  EXPECT_EQ(answer.source, image);
  EXPECT_EQ(answer.cropped, nullptr);
  EXPECT_EQ(Engine::Texture::LiveCount(), live);
}

}  // namespace
}  // namespace Platform::Photos
