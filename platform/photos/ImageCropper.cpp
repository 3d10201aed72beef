/*
 * Cuts the largest centred square out of a texture, resamples it to the size a policy answers and
 * blends it over a background colour. Show does all of this before it returns, so the callback
 * runs inside the call, and on a cancel it gets a null cut.
 */
#include "platform/photos/ImageCropper.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace Platform::Photos {
namespace {

// Colours are weighted by alpha and divided by outA again, so a thin colour is not darkened: red
// at alpha 0.5 over a clear background gives outA 0.5 and red 0.5 / 0.5 = 1.
Engine::Color OverBackground(Engine::Color pixel, Engine::Color background) {
  const float a = pixel.a;
  const float outA = a + background.a * (1 - a);
  // Both layers are fully transparent; returning here avoids a division by zero.
  if (outA <= 0) return Engine::Color::Clear();
  auto mix = [&](float p, float b) { return (p * a + b * background.a * (1 - a)) / outA; };
  return {mix(pixel.r, background.r), mix(pixel.g, background.g), mix(pixel.b, background.b), outA};
}

}  // namespace

ImageCropper& ImageCropper::Main() {
  static ImageCropper cropper;
  return cropper;
}

void ImageCropper::Show(const std::shared_ptr<Engine::Texture>& image, const CropSettings& settings,
                        const ResizePolicy& resizePolicy, const Callback& onCropped) {
  LastSettings = settings;
  std::shared_ptr<Engine::Texture> cropped;
  // A null or destroyed image is answered like a cancel, and the policy is not asked.
  if (Confirms && image && !image->IsDestroyed()) {
    const int side = std::min(image->Width(), image->Height());
    CropSize output = resizePolicy ? resizePolicy({side, side}) : CropSize{side, side};
    // A policy may answer zero or less; each side is raised to at least one pixel.
    output.width = std::max(1, output.width);
    output.height = std::max(1, output.height);
    cropped = CutMiddleSquare(*image, settings, output);
  }
  if (onCropped) onCropped(cropped != nullptr, image, cropped);
}

void ImageCropper::Reset() { *this = ImageCropper(); }

std::shared_ptr<Engine::Texture> ImageCropper::CutMiddleSquare(const Engine::Texture& image,
                                                               const CropSettings& settings, CropSize output) {
  const int side = std::min(image.Width(), image.Height());
  // For 300 × 200 the side is 200, left is 50 and bottom is 0.
  const int left = (image.Width() - side) / 2;
  const int bottom = (image.Height() - side) / 2;
  auto cropped = Engine::Texture::Create(output.width, output.height, "Cropped");
  // Nearest sample of the centre of each output pixel.
  for (int y = 0; y < output.height; ++y) {
    // Integer form of (y + 0.5) * side / height: from 200 to 256 rows, row 0 reads 200 / 512 = 0
    // and row 255 reads 102200 / 512 = 199.
    const int sourceY = bottom + std::min(side - 1, (2 * y + 1) * side / (2 * output.height));
    for (int x = 0; x < output.width; ++x) {
      const int sourceX = left + std::min(side - 1, (2 * x + 1) * side / (2 * output.width));
      cropped->SetPixel(x, y, OverBackground(image.GetPixel(sourceX, sourceY), settings.ImageBackground));
    }
  }
  cropped->Apply();
  return cropped;
}

}  // namespace Platform::Photos
