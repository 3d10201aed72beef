#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

// Pixels read back from a backend: RGBA, 8 bits a channel, top row first.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  // The pixel at a screen point, origin bottom-left as the UI counts.
  Color PixelAt(int x, int yFromBottom) const;
  bool SavePng(const std::filesystem::path& file) const;
  static RgbaImage LoadPng(const std::filesystem::path& file);
};

}  // namespace Engine
