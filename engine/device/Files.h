#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Files of the game, usually under the persistent data directory. Failures
// are answers (false, none, empty), never exceptions.
class Files {
 public:
  using Path = std::filesystem::path;

  // The directory the game keeps its data in; set by the frame loop.
  static const Path& PersistentDataPath();
  static void SetPersistentDataPath(Path path);
  // `relative` under the persistent data directory.
  static Path DataPath(const Path& relative);

  static bool Exists(const Path& file);
  static bool DirectoryExists(const Path& directory);
  static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const Path& file);
  static std::optional<std::string> ReadAllText(const Path& file);
  static bool WriteAllBytes(const Path& file, std::span<const std::uint8_t> bytes);
  static bool WriteAllText(const Path& file, std::string_view text);
  // Writes to a temporary file beside `file` and renames it into place.
  static bool WriteAllBytesAtomically(const Path& file, std::span<const std::uint8_t> bytes);
  static bool Move(const Path& from, const Path& to, bool overwrite = false);
  static bool Copy(const Path& from, const Path& to, bool overwrite = false);
  static bool Delete(const Path& file);
  static std::optional<std::uintmax_t> Length(const Path& file);
  static std::optional<std::filesystem::file_time_type> LastWriteTime(const Path& file);
  static bool CreateDirectory(const Path& directory);
  // Files directly in `directory` whose names match `pattern` (`*` and `?`),
  // in name order; subdirectories with `recursive`.
  static std::vector<Path> List(const Path& directory, std::string_view pattern = "*", bool recursive = false);
  static std::vector<Path> ListDirectories(const Path& directory);
  // A seekable read-only stream; null when the file cannot be opened.
  static std::unique_ptr<std::ifstream> OpenRead(const Path& file);

  static bool MatchesPattern(std::string_view name, std::string_view pattern);
};

}  // namespace Engine
