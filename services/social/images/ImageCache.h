#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/LifetimeGuard.h"
#include "engine/core/Task.h"
#include "services/social/images/PictureFileReader.h"

namespace Engine {
class HttpClient;
class Texture;
}  // namespace Engine

namespace Vevidu::Services::Social {

// The device cache of the large promotional pictures (messages of the day,
// cross-promotion splashes). Each downloaded picture is kept as its raw
// pixels beside a small size file, so it comes back without decoding, read
// on a worker thread. There is no memory layer: every load makes a new
// texture. A cached pair whose size file is missing or unreadable, or whose
// pixels do not fill that size, is deleted and downloaded again.
class ImageCache {
 public:
  static constexpr std::int32_t DefaultCacheVersion = 18;
  // Our numbering of texture formats; the engine's textures are all RGBA, 8 bits a channel.
  static constexpr std::int32_t FormatRgba32 = 4;

  // The files sit directly in `directory`: the persistent data directory in the game.
  explicit ImageCache(std::filesystem::path directory, Engine::HttpClient& http);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // Null when the download fails or gives no picture. Faults when a downloaded
  // picture cannot be written to the device.
  Engine::Task<std::shared_ptr<Engine::Texture>> LoadImage(std::string url);

  // MD5 of the text as ASCII (a character outside it counts as "?"), 32 upper-case digits.
  static std::string HashUrl(std::string_view text);

  // The raw pixels' file of a URL; its size file is the same name + ".meta".
  std::filesystem::path BytesPath(std::string_view url) const;

  bool EnableCache = true;
  std::int32_t cacheVersion = DefaultCacheVersion;

 private:
  struct Size {
    int width = 0;
    int height = 0;
  };
  static std::optional<Size> ReadMeta(const std::filesystem::path& meta);
  Engine::Task<std::shared_ptr<Engine::Texture>> Download(std::string url, std::filesystem::path bytesPath);
  static void Write(const Engine::Texture& texture, const std::filesystem::path& bytesPath);
  static void Forget(const std::filesystem::path& bytesPath);

  std::filesystem::path directory_;
  Engine::HttpClient& http_;
  PictureFileReader reader_;
  // Ends with the cache, for the loads that were still awaiting.
  Engine::LifetimeGuard lifetime_;
};

}  // namespace Vevidu::Services::Social
