/*
 * Does the game's file work through binary streams and through std::filesystem calls that take an
 * error code, and folds the outcome into the return value. Nothing is kept between calls except
 * one data directory, which is an empty path until it is set. Text and atomic writes both end in
 * WriteAllBytes, which creates missing parent directories first, and text reads go through
 * ReadAllBytes. Paths are used as given, so a caller that wants a file under the data directory
 * joins it with DataPath first.
 */
#include "engine/device/Files.h"

#include <algorithm>

namespace Engine {

namespace fs = std::filesystem;

namespace {

// A function-local static is built on first use, so code that runs during static initialisation
// can already call this.
fs::path& DataDirectory() {
  static fs::path path;
  return path;
}

// A bare name such as "a.txt" has no parent and counts as success. The error code is tested and
// not the return value of create_directories, which is false when the directory already exists.
bool EnsureParent(const fs::path& file) {
  std::error_code error;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  return !error;
}

}  // namespace

const Files::Path& Files::PersistentDataPath() { return DataDirectory(); }
void Files::SetPersistentDataPath(Path path) { DataDirectory() = std::move(path); }
// Joining with an absolute path gives that path alone, so an absolute `relative` leaves the data
// directory out.
Files::Path Files::DataPath(const Path& relative) { return DataDirectory() / relative; }

bool Files::Exists(const Path& file) {
  std::error_code error;
  return fs::is_regular_file(file, error);
}

bool Files::DirectoryExists(const Path& directory) {
  std::error_code error;
  return fs::is_directory(directory, error);
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const Path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses keep this line from being parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::string> Files::ReadAllText(const Path& file) {
  auto bytes = ReadAllBytes(file);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool Files::WriteAllBytes(const Path& file, std::span<const std::uint8_t> bytes) {
  if (!EnsureParent(file)) return false;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing here lets a late write error still reach the result. A failed open ends here too,
  // since writing to a failed stream does nothing and leaves it failed.
  return static_cast<bool>(out.flush());
}

bool Files::WriteAllText(const Path& file, std::string_view text) {
  return WriteAllBytes(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool Files::WriteAllBytesAtomically(const Path& file, std::span<const std::uint8_t> bytes) {
  Path temporary = file;
  // Appended to the whole name, so "a.json" becomes "a.json.tmp" in the same directory; a rename
  // cannot cross file systems.
  temporary += ".tmp";
  if (!WriteAllBytes(temporary, bytes)) return false;
  std::error_code error;
  fs::rename(temporary, file, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

bool Files::Move(const Path& from, const Path& to, bool overwrite) {
  std::error_code error;
  // Checked from left to right, so the target's directories are created only once the source is
  // there and the target may be taken.
  if (!Exists(from) || (!overwrite && fs::exists(to, error)) || !EnsureParent(to)) return false;
  fs::rename(from, to, error);
  return !error;
}

bool Files::Copy(const Path& from, const Path& to, bool overwrite) {
  std::error_code error;
  if (!Exists(from) || !EnsureParent(to)) return false;
  const auto options = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
  // Without `overwrite` an existing target is an error, which gives false.
  return fs::copy_file(from, to, options, error) && !error;
}

bool Files::Delete(const Path& file) {
  std::error_code error;
  // Removing something that is not there is no error but returns false, so true means that this
  // call deleted it.
  return fs::remove(file, error) && !error;
}

std::optional<std::uintmax_t> Files::Length(const Path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (error) return std::nullopt;
  return size;
}

std::optional<fs::file_time_type> Files::LastWriteTime(const Path& file) {
  std::error_code error;
  const auto time = fs::last_write_time(file, error);
  if (error) return std::nullopt;
  return time;
}

bool Files::CreateDirectory(const Path& directory) {
  std::error_code error;
  fs::create_directories(directory, error);
  // An existing directory is a success as well, so the state on disk is asked for and not whether
  // anything was created.
  return !error && DirectoryExists(directory);
}

bool Files::MatchesPattern(std::string_view name, std::string_view pattern) {
  // Iterative wildcard match with backtracking on the last star.
  std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last star takes one more character and matching resumes behind it. For
      // "abab" and "*ab" the star first takes nothing and the pattern is used up at n = 2; it then
      // takes "a", fails on "b", takes "ab", and the rest matches to the end.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<Files::Path> Files::List(const Path& directory, std::string_view pattern, bool recursive) {
  std::vector<Path> out;
  std::error_code error;
  if (!DirectoryExists(directory)) return out;
  auto consider = [&](const fs::directory_entry& entry) {
    if (entry.is_regular_file(error) && MatchesPattern(entry.path().filename().string(), pattern)) {
      out.push_back(entry.path());
    }
  };
  if (recursive) {
    for (const auto& entry : fs::recursive_directory_iterator(directory, error)) consider(entry);
  } else {
    for (const auto& entry : fs::directory_iterator(directory, error)) consider(entry);
  }
  // Directory iterators promise no order. Whole paths are compared, so a recursive listing is
  // ordered by directory first.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<Files::Path> Files::ListDirectories(const Path& directory) {
  std::vector<Path> out;
  std::error_code error;
  if (!DirectoryExists(directory)) return out;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    if (entry.is_directory(error)) out.push_back(entry.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::unique_ptr<std::ifstream> Files::OpenRead(const Path& file) {
  auto stream = std::make_unique<std::ifstream>(file, std::ios::binary);
  if (!*stream) return nullptr;
  return stream;
}

}  // namespace Engine
