#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "engine/scene/FontPack.h"

namespace Engine {

// Assets by key ("Assets/Art/UI/Fonts/LanguageFonts/Japanese/Static.asset"),
// either shipped with the app or downloaded on first load and kept under the
// data directory ("Addressables/" and the key). Main thread only.
class AddressableStore {
 public:
  static AddressableStore& Main();

  // A key whose file ships with the app.
  void AddShipped(std::string key, std::filesystem::path file);
  // A key fetched from `url` on first load; `size` is its length in bytes,
  // which the download must match.
  void AddDownloadable(std::string key, std::string url, std::uint64_t size);
  bool Contains(std::string_view key) const;

  // The bytes still to download before `key` can load: 0 when it ships with
  // the app or is already downloaded. Faults for a key the store lacks.
  Task<std::uint64_t> GetDownloadSize(std::string key);
  // The font at `key`, downloaded first when needed; later loads give the
  // same pack. Faults (with the reason) for an unknown key, a failed
  // download or a file that is not a font.
  Task<std::shared_ptr<FontPack>> LoadFont(std::string key);

  // Forgets every key and every loaded pack (downloads stay on disk).
  void Reset();

 private:
  struct Entry {
    std::filesystem::path shipped;  // empty for a download
    std::string url;
    std::uint64_t size = 0;
  };

  const Entry& Find(std::string_view key) const;
  static std::filesystem::path DownloadPath(std::string_view key);
  bool IsDownloaded(std::string_view key, const Entry& entry) const;
  Task<std::shared_ptr<FontPack>> Load(std::string key);
  static Task<std::filesystem::path> Download(std::string key, Entry entry);

  std::map<std::string, Entry, std::less<>> entries_;
  // Loads finished or in flight, so two loads of one key share one pack.
  std::map<std::string, Task<std::shared_ptr<FontPack>>, std::less<>> fonts_;
};

}  // namespace Engine
