#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Keychain {

// The device's secure key-value store as this desktop gives it: one JSON file
// of text values, "keychain.json" in the data folder, readable and writable by
// its owner only (0600). Each change rewrites the whole file through a
// temporary file of the same permissions, so a failed write leaves the
// previous values whole. No system secret store is involved.
class SecureStore {
 public:
  static constexpr std::string_view FileName = "keychain.json";

  // The file in `directory`; empty: the engine's persistent data directory.
  explicit SecureStore(std::filesystem::path directory = {});

  // None when the key is not stored, or the file cannot be read.
  std::optional<std::string> GetString(std::string_view key) const;
  // Throw std::system_error when the file cannot be written.
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  std::filesystem::path File() const;

 private:
  std::filesystem::path directory_;
};

}  // namespace Platform::Keychain
