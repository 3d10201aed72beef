#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

// A readable RGBA picture with 8 bits per channel, kept on the processor so
// that its pixels can be read and written; the backends upload it again after
// Apply. Pixel coordinates and GetPixels run from the bottom row up, as the
// game reads them. A texture made at run time is released explicitly with
// Destroy; after that it is empty and draws nothing.
class Texture {
  struct Token {};

 public:
  enum class WrapMode { Clamp, Repeat };
  enum class FilterMode { Point, Bilinear };

  Texture(Token, int width, int height, std::string name);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Transparent black, `width` × `height` (at least 1 × 1).
  static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
  // A PNG or JPEG picture; null when the bytes are not one.
  static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, std::string name = {});
  static std::shared_ptr<Texture> Load(const std::filesystem::path& file);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  WrapMode wrapMode = WrapMode::Clamp;
  FilterMode filterMode = FilterMode::Bilinear;

  // Rows from the bottom up, left to right, channels 0 to 1.
  std::vector<Color> GetPixels() const;
  void SetPixels(std::span<const Color> pixels);
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  void Fill(Color color);
  // Makes the written pixels visible to the backends.
  void Apply() { ++version_; }
  // Resizes to `width` × `height`, dropping the pixels (transparent black).
  void Reinitialize(int width, int height);

  std::vector<std::uint8_t> EncodeToPng() const;
  bool SavePng(const std::filesystem::path& file) const;

  void Destroy();
  bool IsDestroyed() const { return destroyed_; }

  // Identity and change count, for the backends' upload caches.
  std::uint64_t Id() const { return id_; }
  std::uint64_t Version() const { return version_; }
  // Top row first, 4 bytes a pixel: the layout the backends upload.
  const std::vector<std::uint8_t>& Rgba() const { return rgba_; }
  std::vector<std::uint8_t>& MutableRgba() { return rgba_; }

  // Textures alive (made and not destroyed), for leak checks.
  static std::size_t LiveCount();

 private:
  std::size_t Offset(int x, int y) const;

  std::uint64_t id_;
  std::uint64_t version_ = 1;
  int width_;
  int height_;
  std::string name_;
  std::vector<std::uint8_t> rgba_;
  bool destroyed_ = false;
};

}  // namespace Engine
