/*
 * Loads pictures from a pair of files per URL, raw pixels and their size, and falls back to a
 * download when the pair is absent or damaged. `LoadImage` checks the size file first, then the
 * pixel count, and only then fills a texture; `Download` writes the pair before it returns the
 * picture. Both are coroutines that may outlive the cache, so after an await they check the
 * lifetime watch before touching members.
 */
#include "services/social/images/ImageCache.h"

#include <charconv>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/HashUtils.h"
#include "engine/core/Logger.h"
#include "engine/device/Files.h"
#include "engine/render/Texture.h"
#include "services/social/images/PictureDownload.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.ImageCache"); }

std::filesystem::path MetaPath(const std::filesystem::path& bytesPath) {
  // Appended, not replaced as an extension: "X_18.bytes" gives "X_18.bytes.meta".
  return std::filesystem::path(bytesPath.string() + ".meta");
}

// Takes the text only when all of it is one number: "", " 4" and "4\n" give nothing.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

ImageCache::ImageCache(std::filesystem::path directory, Engine::HttpClient& http)
    : directory_(std::move(directory)), http_(http) {}

// Ended before the members are destroyed, so a load resumed later sees it and returns null.
ImageCache::~ImageCache() { lifetime_.End(); }

std::string ImageCache::HashUrl(std::string_view text) { return Common::HashUtils::CreateMD5(text); }

std::filesystem::path ImageCache::BytesPath(std::string_view url) const {
  // The version is part of the name, so after a change of `cacheVersion` files of the former one
  // are no longer found.
  return directory_ / (HashUrl(url) + "_" + std::to_string(cacheVersion) + ".bytes");
}

Engine::Task<std::shared_ptr<Engine::Texture>> ImageCache::LoadImage(std::string url) {
  const std::filesystem::path bytesPath = BytesPath(url);
  // With `EnableCache` off the files aren't read, but `Download` still writes them.
  if (!EnableCache || !Engine::Files::Exists(bytesPath)) co_return co_await Download(std::move(url), bytesPath);
  const std::optional<Size> size = ReadMeta(MetaPath(bytesPath));
  if (!size) {
    Log().Warn("Damaged cached picture of " + PictureDownload::LoggedUrl(url) + ": downloading it again");
    Forget(bytesPath);
    co_return co_await Download(std::move(url), bytesPath);
  }
  // Taken before the await; afterwards `this` may be gone.
  const auto alive = lifetime_.Watch();
  std::optional<PictureFileReader::Bytes> bytes = co_await reader_.Read(bytesPath);
  // A failed read gives null and leaves the files in place; only a wrong size leads to a new
  // download.
  if (!alive || !bytes) co_return nullptr;
  // Four bytes a pixel: 256 by 128 needs 131072. Widened before multiplying, so large sides don't
  // overflow `int`.
  const auto expected = static_cast<std::size_t>(size->width) * static_cast<std::size_t>(size->height) * 4;
  if (bytes->size() != expected) {
    Log().Warn("Damaged cached picture of " + PictureDownload::LoggedUrl(url) + ": downloading it again");
    Forget(bytesPath);
    co_return co_await Download(std::move(url), bytesPath);
  }
  auto texture = Engine::Texture::Create(size->width, size->height, "ImageCache Tex " + bytesPath.string());
  texture->MutableRgba() = std::move(*bytes);
  texture->Apply();
  co_return texture;
}

std::optional<ImageCache::Size> ImageCache::ReadMeta(const std::filesystem::path& meta) {
  const std::optional<std::string> text = Engine::Files::ReadAllText(meta);
  if (!text) return std::nullopt;
  const std::size_t first = text->find(',');
  // Without a first comma the second counts as missing too. In "256,128,4" they are at 3 and 7,
  // which gives 256, 128 and 4.
  const std::size_t second = first == std::string::npos ? first : text->find(',', first + 1);
  if (second == std::string::npos) return std::nullopt;
  const std::string_view all(*text);
  const auto width = ParseInt(all.substr(0, first));
  const auto height = ParseInt(all.substr(first + 1, second - first - 1));
  const auto format = ParseInt(all.substr(second + 1));
  if (!width || !height || !format || *width <= 0 || *height <= 0 || *format != FormatRgba32) return std::nullopt;
  return Size{*width, *height};
}

Engine::Task<std::shared_ptr<Engine::Texture>> ImageCache::Download(std::string url, std::filesystem::path bytesPath) {
  const auto alive = lifetime_.Watch();
  PictureDownload download = co_await PictureDownload::Fetch(http_, url);
  if (!alive) co_return nullptr;
  if (download.HasError()) {
    Log().Error("Error retrieving url " + PictureDownload::LoggedUrl(url) + " - " + download.Error);
    co_return nullptr;
  }
  // A download can end without an error and still have no picture; nothing is written then.
  if (!download.Texture) co_return nullptr;
  Write(*download.Texture, bytesPath);
  co_return download.Texture;
}

void ImageCache::Write(const Engine::Texture& texture, const std::filesystem::path& bytesPath) {
  // Pixels first: a pair cut short between the two writes lacks its size
  // file and is downloaded again on the next load.
  if (!Engine::Files::WriteAllBytesAtomically(bytesPath, texture.Rgba())) {
    throw std::runtime_error("Failed to write the cached picture " + bytesPath.string());
  }
  const std::string meta =
      std::to_string(texture.Width()) + "," + std::to_string(texture.Height()) + "," + std::to_string(FormatRgba32);
  if (!Engine::Files::WriteAllText(MetaPath(bytesPath), meta)) {
    throw std::runtime_error("Failed to write the cached picture's size " + MetaPath(bytesPath).string());
  }
}

void ImageCache::Forget(const std::filesystem::path& bytesPath) {
  // Pixels go first: `LoadImage` looks for that file, so a size file left alone just leads to a
  // download.
  Engine::Files::Delete(bytesPath);
  Engine::Files::Delete(MetaPath(bytesPath));
}

}  // namespace Vevidu::Services::Social
