#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// The device's key-value preferences: ints, floats and strings. Reads and
// writes work on memory; Save writes the whole store to its file atomically
// (a temporary file renamed into place), so a crash never leaves half a file.
// A store without a file (tests) keeps everything in memory.
class Prefs {
 public:
  static Prefs& Device();
  // The platform's shared preferences, beside the device store: outside SDKs
  // keep their keys there (the consent keys). Its own file, "shared_prefs.json".
  static Prefs& PlatformShared();

  // Binds the store to `file` and loads it (an unreadable or corrupt file
  // gives an empty store and a warning). An empty path: memory only.
  void Open(std::filesystem::path file);
  const std::filesystem::path& File() const { return file_; }

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // False when the file could not be written; the store keeps its values.
  bool Save();

 private:
  using Value = std::variant<int, float, std::string>;
  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace Engine
