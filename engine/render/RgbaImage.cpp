/*
 * Reads single pixels out of the byte array and leaves PNG work to Texture, copying the bytes in
 * or out. A file that does not load gives an empty image.
 */
#include "engine/render/RgbaImage.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace Engine {

Color RgbaImage::PixelAt(int x, int yFromBottom) const {
  if (IsEmpty()) return Color::Clear();
  x = std::clamp(x, 0, width - 1);
  // Rows are stored top first: at height 4, yFromBottom 0 reads row 3. Points outside take the
  // nearest edge pixel.
  const int row = std::clamp(height - 1 - yFromBottom, 0, height - 1);
  const std::size_t at =
      (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return Color::FromBytes(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]);
}

bool RgbaImage::SavePng(const std::filesystem::path& file) const {
  if (IsEmpty()) return false;
  auto texture = Texture::Create(width, height);
  texture->MutableRgba() = rgba;
  return texture->SavePng(file);
}

RgbaImage RgbaImage::LoadPng(const std::filesystem::path& file) {
  RgbaImage image;
  if (auto texture = Texture::Load(file)) {
    image.width = texture->Width();
    image.height = texture->Height();
    image.rgba = texture->Rgba();
  }
  return image;
}

}  // namespace Engine
