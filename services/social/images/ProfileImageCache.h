#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/view/IProfileImageCache.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "services/social/images/PictureFileReader.h"

namespace Engine {
class HttpClient;
class Texture;
}  // namespace Engine

namespace Vevidu::Services::Social {

// The cache of player pictures (uploaded profile pictures and picture-URL
// avatars): at most `MaxCachedImages` textures in memory, the least recently
// used given up first; each downloaded file kept on the device under
// "Images/<key>/" with the picture's version text beside it; and one load at
// a time per key, which every request for that key shares. Main thread only
// (the file reads run on worker threads and answer on the main thread).
class ProfileImageCache : public Common::IProfileImageCache {
 public:
  static constexpr bool EnableDeviceCache = true;
  static constexpr std::int32_t CacheVersion = 18;
  static constexpr std::size_t MaxCachedImages = 50;
  static constexpr bool VerboseLogging = false;

  // "Images" sits in `directory`: the persistent data directory in the game.
  ProfileImageCache(std::filesystem::path directory, Engine::HttpClient& http);
  ProfileImageCache(const ProfileImageCache&) = delete;
  ProfileImageCache& operator=(const ProfileImageCache&) = delete;

  void Init();

  // Memory, then the device, then a download. An empty key is the URL's hash;
  // an empty id takes whatever file the device holds for the key.
  Engine::Task<std::shared_ptr<Engine::Texture>> LoadProfileImage(std::string url, std::optional<std::string> cacheKey,
                                                                  std::optional<std::string> cacheId) override;

  void CacheIcon(const std::string& imageKey, std::shared_ptr<Engine::Texture> texture);
  // Faults when the file cannot be written.
  void SaveToDevice(std::span<const std::uint8_t> bytes, const std::string& imageKey, const std::string& imageId);
  // Drops the memory entry and the picture file; the version file stays.
  void RemoveImageFromCache(const std::string& imageKey);

  static std::string HashUrl(std::string_view text);

  // The key's picture file and version file; asking makes the key's folder.
  std::filesystem::path BytesPath(const std::string& imageKey) const;
  std::filesystem::path VersionPath(const std::string& imageKey) const;

  // The memory layer, most recently used first.
  const std::list<std::string>& CachedKeys() const { return runtimeImageCacheOrder_; }
  std::shared_ptr<Engine::Texture> CachedTexture(const std::string& imageKey) const;

 private:
  Engine::Task<bool> SharedLoad(std::string imageKey, std::string url, std::string imageId);
  Engine::Task<bool> Load(std::string imageKey, std::string url, std::string imageId);
  bool IsOnDevice(const std::string& imageKey, const std::string& imageId) const;
  Engine::Task<bool> LoadFromDevice(std::string imageKey);
  Engine::Task<bool> Download(std::string url, std::string imageKey, std::string imageId);
  void MoveToFront(const std::string& imageKey);
  void Log(const std::string& message) const;

  std::filesystem::path directory_;
  Engine::HttpClient& http_;
  PictureFileReader reader_;
  std::map<std::string, Engine::Promise<bool>> imageLoadPromises_;
  std::unordered_map<std::string, std::shared_ptr<Engine::Texture>> runtimeImageCache_;
  std::list<std::string> runtimeImageCacheOrder_;
  // Ends with the cache, for the loads that were still awaiting.

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Social
