/*
 * Makes grey copies of textures and caches them by the source's id and version. While the version
 * matches, the cached copy is returned; otherwise the same copy is refilled in place, so those who
 * hold it see the new pixels. An entry holds its source weakly and its copy strongly.
 */
#include "engine/render/GreyTextures.h"

#include <cstdint>
#include <unordered_map>

namespace Engine {

namespace {

struct Entry {
  std::weak_ptr<Texture> source;
  std::uint64_t version = 0;
  std::shared_ptr<Texture> grey;
};

std::unordered_map<std::uint64_t, Entry>& Cache() {
  static std::unordered_map<std::uint64_t, Entry> cache;
  return cache;
}

std::uint8_t Luminance(const std::uint8_t* rgb) {
  // The weights sum to 1000 and the added 500 rounds to nearest, so white stays white: (255000 +
  // 500) / 1000 = 255.
  return static_cast<std::uint8_t>((299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2] + 500) / 1000);
}

}  // namespace

Color GreyTextures::Desaturate(Color color) {
  const float y = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
  return {y, y, y, color.a};
}

std::shared_ptr<Texture> GreyTextures::Of(const std::shared_ptr<Texture>& texture) {
  if (!texture) return nullptr;
  auto& cache = Cache();
  if (auto it = cache.find(texture->Id()); it != cache.end() && it->second.version == texture->Version()) {
    return it->second.grey;
  }
  // Copies of textures that are gone are dropped here, only when an id not yet cached is asked
  // for, so hits and refills skip the sweep.
  if (!cache.contains(texture->Id())) {
    std::erase_if(cache, [](const auto& pair) { return pair.second.source.expired(); });
  }
  Entry& entry = cache[texture->Id()];
  if (!entry.grey) entry.grey = Texture::Create(texture->Width(), texture->Height(), texture->Name() + " (grey)");
  if (entry.grey->Width() != texture->Width() || entry.grey->Height() != texture->Height()) {
    entry.grey->Reinitialize(texture->Width(), texture->Height());
  }
  entry.grey->filterMode = texture->filterMode;
  entry.grey->wrapMode = texture->wrapMode;
  const auto& from = texture->Rgba();
  auto& to = entry.grey->MutableRgba();
  for (std::size_t i = 0; i + 3 < from.size(); i += 4) {
    const std::uint8_t y = Luminance(&from[i]);
    to[i] = to[i + 1] = to[i + 2] = y;
    to[i + 3] = from[i + 3];
  }
  entry.grey->Apply();
  entry.source = texture;
  entry.version = texture->Version();
  return entry.grey;
}

}  // namespace Engine
