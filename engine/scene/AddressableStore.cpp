/*
 * Keeps a table of keys, each naming a shipped file or a download with its expected length, and
 * turns a key into a loaded font. LoadFont shares one task per key and hands new work to Load,
 * which picks the shipped file, the copy on disk or a fresh download. Download checks the answer
 * and writes it to disk, and Load then reads the bytes back from there, so the three sources end
 * in the same font check. Keys must be added before they are loaded.
 */
#include "engine/scene/AddressableStore.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/device/Files.h"
#include "engine/net/HttpClient.h"

namespace Engine {

namespace {

// TrueType, OpenType with CFF outlines, Apple TrueType and font collections.
bool LooksLikeFont(const std::vector<std::uint8_t>& bytes) {
  static constexpr std::array<std::array<std::uint8_t, 4>, 4> kTags = {{
      {0x00, 0x01, 0x00, 0x00},
      {'O', 'T', 'T', 'O'},
      {'t', 'r', 'u', 'e'},
      {'t', 't', 'c', 'f'},
  }};
  // std::equal below reads four bytes from the start of the file, so a shorter one has to be
  // turned away first.
  if (bytes.size() < 4) return false;
  return std::any_of(kTags.begin(), kTags.end(),
                     [&](const auto& tag) { return std::equal(tag.begin(), tag.end(), bytes.begin()); });
}

// A key that names a file under the download folder and nothing outside it.
bool IsRelativeKey(std::string_view key) {
  const std::filesystem::path path(key);
  // Joining an absolute path to a folder replaces the folder, so "/etc/x" would not land under the
  // download folder at all.
  if (key.empty() || path.is_absolute() || path.has_root_name()) return false;
  // Whole parts are compared: "Assets/../x" is refused, while a name such as "a..b" passes.
  return std::none_of(path.begin(), path.end(), [](const auto& part) { return part == ".." || part == "."; });
}

}  // namespace

AddressableStore& AddressableStore::Main() {
  static AddressableStore store;
  return store;
}

void AddressableStore::AddShipped(std::string key, std::filesystem::path file) {
  // An empty `shipped` marks a download, so `file` must not be empty. Adding a key again replaces
  // its entry, but a pack already loaded for it is still given until Reset.
  entries_[std::move(key)] = Entry{std::move(file), {}, 0};
}

void AddressableStore::AddDownloadable(std::string key, std::string url, std::uint64_t size) {
  if (!IsRelativeKey(key)) throw std::invalid_argument("A downloadable key must be a relative path: " + key);
  entries_[std::move(key)] = Entry{{}, std::move(url), size};
}

bool AddressableStore::Contains(std::string_view key) const { return entries_.find(key) != entries_.end(); }

// The reference is good only while the entry stays in the map; code that suspends needs a copy.
const AddressableStore::Entry& AddressableStore::Find(std::string_view key) const {
  auto found = entries_.find(key);
  if (found == entries_.end()) throw std::invalid_argument("No addressable asset has the key " + std::string(key));
  return found->second;
}

std::filesystem::path AddressableStore::DownloadPath(std::string_view key) {
  return Files::DataPath(std::filesystem::path("Addressables") / key);
}

bool AddressableStore::IsDownloaded(std::string_view key, const Entry& entry) const {
  // Length is the whole test and the contents are not read. If the entry's size changes from 900
  // to 1000, the old 900-byte file no longer counts and is fetched anew.
  return Files::Length(DownloadPath(key)) == entry.size;
}

Task<std::uint64_t> AddressableStore::GetDownloadSize(std::string key) {
  try {
    const Entry& entry = Find(key);
    // A shipped key never reaches the disk check, because its key was not held to the rules for a
    // path under the download folder.
    const bool needed = entry.shipped.empty() && !IsDownloaded(key, entry);
    return Task<std::uint64_t>::FromResult(needed ? entry.size : 0);
  } catch (const std::invalid_argument&) {
    // An unknown key reaches the caller through the task, as it does with LoadFont, and not as a
    // throw from the call.
    return Task<std::uint64_t>::FromException(std::current_exception());
  }
}

Task<std::shared_ptr<FontPack>> AddressableStore::LoadFont(std::string key) {
  if (auto found = fonts_.find(key); found != fonts_.end()) {
    // A failed load is forgotten, so the next one tries again.
    if (!found->second.IsFaulted()) return found->second;
    fonts_.erase(found);
  }
  auto task = Load(key);
  // A load that fails at once is never stored. One that fails later is stored while still running,
  // and the check above drops it on the next call.
  if (!task.IsFaulted()) fonts_.emplace(std::move(key), task);
  return task;
}

Task<std::shared_ptr<FontPack>> AddressableStore::Load(std::string key) {
  // Copied, not referenced: the await below lets other code run, and a Reset there would destroy
  // the entry.
  const Entry entry = Find(key);
  std::filesystem::path file = entry.shipped;
  if (file.empty() && IsDownloaded(key, entry)) file = DownloadPath(key);
  if (file.empty()) {
    std::filesystem::path downloaded = co_await Download(key, entry);
    file = std::move(downloaded);
  }
  auto bytes = Files::ReadAllBytes(file);
  if (!bytes) throw std::runtime_error("The font of " + key + " could not be read from " + file.string());
  if (!LooksLikeFont(*bytes)) throw std::runtime_error("The file of " + key + " is not a font: " + file.string());
  // The name is the file name without its extension: "Static" for both "Static.ttf" and a download
  // kept as "Korean/Static.asset".
  co_return std::make_shared<FontPack>(FontPack{key, file.stem().string(), file, std::move(*bytes)});
}

Task<std::filesystem::path> AddressableStore::Download(std::string key, Entry entry) {
  // The address stays out of the messages: it may be signed.
  HttpRequest request;
  request.Url = entry.url;
  const HttpResult result = co_await HttpClient::Main().Send(std::move(request));
  if (result.HasError()) throw std::runtime_error("The download of " + key + " failed: " + result.Error);
  if (result.StatusCode != 200) {
    throw std::runtime_error("The download of " + key + " failed with status " + std::to_string(result.StatusCode));
  }
  // IsDownloaded goes by length, so a body of another length would never be recognised on disk.
  // With 1001 expected and 1000 received, the message says "has 1000 bytes, not 1001".
  if (result.Body.size() != entry.size) {
    throw std::runtime_error("The download of " + key + " has " + std::to_string(result.Body.size()) + " bytes, not " +
                             std::to_string(entry.size));
  }
  const auto path = DownloadPath(key);
  // The write comes after the checks, so a refused or short answer never replaces what is on disk.
  if (!Files::WriteAllBytesAtomically(path, result.Body)) {
    throw std::runtime_error("The download of " + key + " could not be kept in " + path.string());
  }
  co_return path;
}

void AddressableStore::Reset() {
  entries_.clear();
  // LoadFont looks here before it looks at the entries, so a pack left behind would still be given
  // for a key the store no longer has.
  fonts_.clear();
}

}  // namespace Engine
