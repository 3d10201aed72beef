/*
 * Looks for a player picture in memory, then on the device, then over HTTP, and puts what it finds
 * into the memory layer. LoadProfileImage settles the key and answers memory hits; on a miss,
 * SharedLoad lets one caller per key run Load while the others await its promise. The loads report
 * only success or failure, and the texture is then taken from runtimeImageCache_. That map and
 * runtimeImageCacheOrder_ hold the same keys and must change together.
 */
#include "services/social/images/ProfileImageCache.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "common/HashUtils.h"
#include "engine/core/Logger.h"
#include "engine/device/Files.h"
#include "engine/render/Texture.h"
#include "services/social/images/PictureDownload.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Logger() { return Engine::Logger::Get("Vevidu.Services.Social.ProfileImageCache"); }

}  // namespace

ProfileImageCache::ProfileImageCache(std::filesystem::path directory, Engine::HttpClient& http)
    : directory_(std::move(directory)), http_(http) {}

// Files on the device are left alone, so pictures can still come back from there.
void ProfileImageCache::Init() {
  imageLoadPromises_.clear();
  runtimeImageCache_.clear();
  runtimeImageCacheOrder_.clear();
}

std::string ProfileImageCache::HashUrl(std::string_view text) { return Common::HashUtils::CreateMD5(text); }

Engine::Task<std::shared_ptr<Engine::Texture>> ProfileImageCache::LoadProfileImage(std::string url,
                                                                                   std::optional<std::string> cacheKey,
                                                                                   std::optional<std::string> cacheId) {
  const std::string key = cacheKey && !cacheKey->empty() ? *cacheKey : HashUrl(url);
  // A hit goes by key alone; the URL and the id play no part until the memory layer misses.
  if (const auto cached = runtimeImageCache_.find(key); cached != runtimeImageCache_.end()) {
    MoveToFront(key);
    Log("From runtime cache: " + PictureDownload::LoggedUrl(url));
    co_return cached->second;
  }
  const bool loaded = co_await SharedLoad(key, std::move(url), cacheId.value_or(""));
  if (!loaded) co_return nullptr;
  // The map may have changed during the await, so the key is looked up afresh instead of keeping
  // an iterator across it.
  const auto cached = runtimeImageCache_.find(key);
  if (cached == runtimeImageCache_.end()) {
    Logger().Error("LoadImage was success but there still is no cached icon");
    co_return nullptr;
  }
  co_return cached->second;
}

Engine::Task<bool> ProfileImageCache::SharedLoad(std::string imageKey, std::string url, std::string imageId) {
  if (const auto pending = imageLoadPromises_.find(imageKey); pending != imageLoadPromises_.end()) {
    co_return co_await pending->second.GetTask();
  }
  Engine::Promise<bool> promise;
  // Registered before the first await, so a request made while this one is suspended finds it. The
  // map's copy serves the waiters and the local copy sets their result.
  imageLoadPromises_.emplace(imageKey, promise);
  bool loaded = false;
  // An exception becomes a plain failure here. If it escaped, the entry would stay in the map and
  // later requests for the key would await a promise that nobody answers.
  try {
    loaded = co_await Load(imageKey, std::move(url), std::move(imageId));
  } catch (const std::exception& fault) {
    Logger().Error(std::string("Failed to load a player picture: ") + fault.what());
  }
  // The entry goes before the waiters are answered, so one that asks again at once starts a new
  // load rather than joining the finished one.
  imageLoadPromises_.erase(imageKey);
  promise.SetResult(loaded);
  co_return loaded;
}

Engine::Task<bool> ProfileImageCache::Load(std::string imageKey, std::string url, std::string imageId) {
  if (EnableDeviceCache && IsOnDevice(imageKey, imageId)) {
    Log("From device cache: " + PictureDownload::LoggedUrl(url));
    co_return co_await LoadFromDevice(std::move(imageKey));
  }
  Log("Downloading: " + PictureDownload::LoggedUrl(url));
  co_return co_await Download(std::move(url), std::move(imageKey), std::move(imageId));
}

bool ProfileImageCache::IsOnDevice(const std::string& imageKey, const std::string& imageId) const {
  // A given id must equal the stored text exactly: "200" against a stored "100", or against no
  // version file, means a download. An empty id skips the comparison.
  if (!imageId.empty()) {
    const std::optional<std::string> version = Engine::Files::ReadAllText(VersionPath(imageKey));
    if (!version || *version != imageId) return false;
  }
  return Engine::Files::Exists(BytesPath(imageKey));
}

Engine::Task<bool> ProfileImageCache::LoadFromDevice(std::string imageKey) {
  const std::filesystem::path path = BytesPath(imageKey);
  const std::optional<PictureFileReader::Bytes> bytes = co_await reader_.Read(path);
  std::shared_ptr<Engine::Texture> texture = bytes ? Engine::Texture::Decode(*bytes) : nullptr;
  // A file that does not decode is neither deleted nor replaced by a download, so the same request
  // fails again while that file stays.
  if (!texture) {
    Logger().Error("Failed to load image from device\nPATH: " + path.string() +
                   "\nERROR: " + (bytes ? "not a PNG or JPEG picture" : "the file cannot be read"));
    co_return false;
  }
  CacheIcon(imageKey, std::move(texture));
  co_return true;
}

Engine::Task<bool> ProfileImageCache::Download(std::string url, std::string imageKey, std::string imageId) {
  // The URL is copied, not moved, because the error message below still needs it.
  PictureDownload download = co_await PictureDownload::Fetch(http_, url);
  if (download.HasError() || !download.Texture) {
    Logger().Error("Failed to download icon from device\nURL: " + PictureDownload::LoggedUrl(url) +
                   "\nERROR: " + (download.HasError() ? download.Error : "not a PNG or JPEG picture"));
    co_return false;
  }
  CacheIcon(imageKey, std::move(download.Texture));
  // The device gets the body as received, so LoadFromDevice has to decode it again.
  SaveToDevice(download.Bytes, imageKey, imageId);
  co_return true;
}

void ProfileImageCache::CacheIcon(const std::string& imageKey, std::shared_ptr<Engine::Texture> texture) {
  if (const auto cached = runtimeImageCache_.find(imageKey); cached != runtimeImageCache_.end()) {
    cached->second = std::move(texture);
    MoveToFront(imageKey);
    return;
  }
  // Makes room before inserting: at 50 keys the back one goes, leaving 49, and the new key makes
  // 50 again. Only the cache's own reference is dropped, so a texture held elsewhere lives on. The
  // map entry is erased first, while back() still names its key.
  while (runtimeImageCacheOrder_.size() >= MaxCachedImages) {
    runtimeImageCache_.erase(runtimeImageCacheOrder_.back());
    runtimeImageCacheOrder_.pop_back();
  }
  runtimeImageCache_.emplace(imageKey, std::move(texture));
  runtimeImageCacheOrder_.push_front(imageKey);
}

void ProfileImageCache::SaveToDevice(std::span<const std::uint8_t> bytes, const std::string& imageKey,
                                     const std::string& imageId) {
  // The picture is written first, so if that fails the old version text is still in place.
  if (!Engine::Files::WriteAllBytesAtomically(BytesPath(imageKey), bytes)) {
    throw std::runtime_error("Failed to write the player picture " + BytesPath(imageKey).string());
  }
  if (!imageId.empty() && !Engine::Files::WriteAllText(VersionPath(imageKey), imageId)) {
    throw std::runtime_error("Failed to write the player picture's version " + VersionPath(imageKey).string());
  }
}

void ProfileImageCache::RemoveImageFromCache(const std::string& imageKey) {
  runtimeImageCache_.erase(imageKey);
  runtimeImageCacheOrder_.remove(imageKey);
  const std::filesystem::path path = BytesPath(imageKey);
  // The version file left behind cannot cause a false hit, because IsOnDevice also asks for the
  // picture file.
  if (Engine::Files::Exists(path)) Engine::Files::Delete(path);
}

std::filesystem::path ProfileImageCache::BytesPath(const std::string& imageKey) const {
  const std::filesystem::path folder = directory_ / "Images" / imageKey;
  Engine::Files::CreateDirectory(folder);
  // Key "a" gives "Images/a/a_18.bytes". Raising CacheVersion changes the name, so files stored
  // under the old number are no longer found.
  return folder / (imageKey + "_" + std::to_string(CacheVersion) + ".bytes");
}

std::filesystem::path ProfileImageCache::VersionPath(const std::string& imageKey) const {
  const std::filesystem::path folder = directory_ / "Images" / imageKey;
  Engine::Files::CreateDirectory(folder);
  return folder / (imageKey + "_" + std::to_string(CacheVersion) + ".txt");
}

// Looking a texture up this way does not count as a use, so the eviction order stays as it was.
std::shared_ptr<Engine::Texture> ProfileImageCache::CachedTexture(const std::string& imageKey) const {
  const auto cached = runtimeImageCache_.find(imageKey);
  return cached == runtimeImageCache_.end() ? nullptr : cached->second;
}

// The key must already be in the map, since it is pushed even when the list did not hold it. The
// removal walks the whole list, which MaxCachedImages keeps short.
void ProfileImageCache::MoveToFront(const std::string& imageKey) {
  runtimeImageCacheOrder_.remove(imageKey);
  runtimeImageCacheOrder_.push_front(imageKey);
}

void ProfileImageCache::Log(const std::string& message) const {
  if (VerboseLogging) Logger().Trace(message);
}

}  // namespace Vevidu::Services::Social
