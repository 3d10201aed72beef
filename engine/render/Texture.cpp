/*
 * Keeps pictures as packed RGBA bytes, top row first, while pixel access counts y from the bottom;
 * Offset joins the two views. Load reads a file and hands it to Decode, which converts whatever
 * SDL_image reads to this layout. EncodeToPng goes the other way through an in-memory stream, and
 * SavePng writes its bytes out. Reinitialize and Destroy raise the version themselves; after
 * SetPixel, SetPixels or Fill the caller must call Apply.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <fstream>

namespace Engine {

namespace {

// Ids come from a counter rather than an address, so a new texture doesn't take over the id of a
// freed one. The counters are atomic, but the pixels have no lock.
std::atomic<std::uint64_t> nextId{1};
std::atomic<std::size_t> liveCount{0};

// An SDL stream that appends to a byte vector, so pictures encode in memory.
SDL_RWops* VectorWriter(std::vector<std::uint8_t>& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* ctx) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1)->size());
  };
  // The stream can only append: a seek moves nothing and reports the end, whatever offset was
  // asked for.
  rw->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size * count);
    return count;
  };
  // Frees only the stream; the vector belongs to the caller and must outlive it.
  rw->close = [](SDL_RWops* ctx) -> int {
    SDL_FreeRW(ctx);
    return 0;
  };
  return rw;
}

}  // namespace

// The buffer is sized from the clamped members, which are declared before it and so initialised
// first. A 0 × 5 request becomes 1 × 5 with 20 bytes.
Texture::Texture(Token, int width, int height, std::string name)
    : id_(nextId++),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      name_(std::move(name)),
      rgba_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {
  ++liveCount;
}

Texture::~Texture() {
  // Destroy has already taken a destroyed texture off the count.
  if (!destroyed_) --liveCount;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  return std::make_shared<Texture>(Token{}, width, height, std::move(name));
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> bytes, std::string name) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_image close the stream, even when loading fails.
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return nullptr;
  auto texture = Create(rgba->w, rgba->h, std::move(name));
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y) {
    // Copies by row because the surface's `pitch` can exceed `row`.
    std::copy_n(src + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), row,
                texture->rgba_.begin() + static_cast<std::ptrdiff_t>(y * row));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return texture;
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Decode(bytes, file.stem().string());
}

std::size_t Texture::Offset(int x, int y) const {
  // In a 4 × 3 texture, pixel (1, 0) lies in stored row 2, at byte (2 * 4 + 1) * 4 = 36. There is
  // no range check here, so callers clamp or reject coordinates first.
  const int row = height_ - 1 - y;  // stored top row first
  return (static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
}

std::vector<Color> Texture::GetPixels() const {
  std::vector<Color> out;
  out.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) out.push_back(GetPixel(x, y));
  }
  return out;
}

void Texture::SetPixels(std::span<const Color> pixels) {
  // Surplus colours are ignored, and a short span leaves the remaining pixels as they were.
  const std::size_t count = std::min(pixels.size(), static_cast<std::size_t>(width_ * height_));
  for (std::size_t i = 0; i < count; ++i) {
    // With width 4, index 6 lands at x 2, y 1, the second row from the bottom.
    SetPixel(static_cast<int>(i) % width_, static_cast<int>(i) / width_, pixels[i]);
  }
}

Color Texture::GetPixel(int x, int y) const {
  // Reads outside the picture return the nearest edge pixel, whereas SetPixel drops writes there.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::size_t at = Offset(x, y);
  return Color::FromBytes(rgba_[at], rgba_[at + 1], rgba_[at + 2], rgba_[at + 3]);
}

void Texture::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::size_t at = Offset(x, y);
  rgba_[at] = Color::ToByte(color.r);
  rgba_[at + 1] = Color::ToByte(color.g);
  rgba_[at + 2] = Color::ToByte(color.b);
  rgba_[at + 3] = Color::ToByte(color.a);
}

void Texture::Fill(Color color) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) SetPixel(x, y, color);
  }
}

void Texture::Reinitialize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  rgba_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
  Apply();
}

std::vector<std::uint8_t> Texture::EncodeToPng() const {
  std::vector<std::uint8_t> out;
  // The surface borrows `rgba_` without copying it, so freeing it leaves the pixels alone. Its
  // pitch is exactly `width_ * 4` because rows are packed.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba_.data()), width_, height_,
                                                            32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return out;
  // The 1 closes the stream after saving. Without a stream `out` stays empty, which SavePng
  // reports as false.
  if (SDL_RWops* rw = VectorWriter(out)) IMG_SavePNG_RW(surface, rw, 1);
  SDL_FreeSurface(surface);
  return out;
}

bool Texture::SavePng(const std::filesystem::path& file) const {
  const auto bytes = EncodeToPng();
  if (bytes.empty()) return false;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

void Texture::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  --liveCount;
  // Shrinks to one transparent pixel rather than none, so the size stays at least 1 × 1 and
  // clamped reads still find a pixel.
  rgba_.assign(4, 0);
  width_ = 1;
  height_ = 1;
  Apply();
}

std::size_t Texture::LiveCount() { return liveCount; }

}  // namespace Engine
