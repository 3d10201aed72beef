#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace Vevidu::Common {

// File operations whose writes can be switched to simulate an empty result or
// a full disk, for testing what the game does then.
class GameFile {
 public:
  enum class WriteBehaviour {
    Unknown = 0,  // use the default behaviour
    Normal = 1,
    Empty = 2,           // write an empty file instead of the contents
    OutOfDiskSpace = 3,  // write nothing and fail as a full disk would
  };

  // Normal at start.
  static WriteBehaviour DefaultWriteBehaviour();
  static void SetDefaultWriteBehaviour(WriteBehaviour behaviour);

  // Replaces the file whole, creating it if needed: the contents go to a
  // temporary file beside it first, so a failed write leaves the old file as
  // it was. A full disk raises IOException "Disk full. Path <path>"; other
  // file system errors raise std::filesystem::filesystem_error.
  static void WriteAllText(const std::filesystem::path& path, std::string_view contents,
                           WriteBehaviour behaviour = WriteBehaviour::Unknown);
  // The same with the contents given as pieces written one after another,
  // so that a caller need not join them first.
  static void WriteAllPieces(const std::filesystem::path& path, std::initializer_list<std::string_view> pieces,
                             WriteBehaviour behaviour = WriteBehaviour::Unknown);
  // 0 when no file is there.
  static std::int64_t FileLength(const std::filesystem::path& path);
  static bool ExistsWithLength(const std::filesystem::path& path);
  // Onto an existing file: copies over it, then deletes the source.
  static void Move(const std::filesystem::path& fromFile, const std::filesystem::path& toFile);

 private:
  static std::atomic<WriteBehaviour> defaultWriteBehaviour_;
};

}  // namespace Vevidu::Common
