/*
 * Replaces, measures and moves files. Both write calls settle on a behaviour, then go through
 * ReplaceWith, which fills a sibling temporary file and renames it over the target. Errors from
 * the POSIX calls are carried as errno values to ThrowWriteError, which decides the exception
 * type. The only shared state is the atomic default behaviour, consulted when a call passes
 * Unknown.
 */
#include "common/GameFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include "common/IOException.h"

namespace Vevidu::Common {

namespace fs = std::filesystem;

std::atomic<GameFile::WriteBehaviour> GameFile::defaultWriteBehaviour_ = GameFile::WriteBehaviour::Normal;

namespace {

// An exhausted disk quota counts as a full disk too.
[[noreturn]] void ThrowWriteError(int error, const fs::path& path) {
  if (error == ENOSPC || error == EDQUOT) throw IOException("Disk full. Path " + path.string());
  throw fs::filesystem_error("Could not write file", path, std::error_code(error, std::generic_category()));
}

// Writes all of `pieces`, one after another, to a new file at `path` and
// flushes it to the disk.
void WriteNewFile(const fs::path& path, std::initializer_list<std::string_view> pieces) {
  // O_TRUNC empties a temporary file left behind by an interrupted run, so no old bytes trail the
  // new ones.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) ThrowWriteError(errno, path);
  std::vector<iovec> left;
  left.reserve(pieces.size());
  for (const std::string_view piece : pieces) {
    // writev only reads the pieces.
    if (!piece.empty())
      left.push_back({const_cast<char*>(piece.data()), piece.size()});  // NOLINT(cppcoreguidelines-pro-type-const-cast)
  }
  std::size_t first = 0;
  int error = 0;
  while (first < left.size() && error == 0) {
    // One writev call accepts at most IOV_MAX buffers, so longer lists go out over several rounds.
    const ssize_t wrote =
        ::writev(fd, left.data() + first, static_cast<int>(std::min<std::size_t>(left.size() - first, IOV_MAX)));
    if (wrote < 0) {
      // An interrupted call wrote nothing and is simply repeated; any other error ends the loop
      // through its condition.
      if (errno != EINTR) error = errno;
      continue;
    }
    // Skips what went, which may end inside a piece.
    auto done = static_cast<std::size_t>(wrote);
    while (first < left.size() && done >= left[first].iov_len) done -= left[first++].iov_len;
    // With "head" and "tail" queued and 6 bytes written, "head" is skipped, done drops to 2, and
    // the next round starts at "il".
    if (first < left.size()) {
      left[first].iov_base = static_cast<char*>(left[first].iov_base) + done;
      left[first].iov_len -= done;
    }
  }
  // The flush comes before the caller's rename, so the final name is not given to contents still
  // waiting to reach the disk.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // Closes the descriptor even after a failure, but keeps the earlier error, which tells more.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) ThrowWriteError(error, path);
}

void ReplaceWith(const fs::path& path, std::initializer_list<std::string_view> pieces) {
  fs::path temporary = path;
  temporary += ".tmp";
  try {
    WriteNewFile(temporary, pieces);
    fs::rename(temporary, path);
  } catch (...) {
    // The non-throwing remove keeps a cleanup failure from replacing the exception being passed
    // on.
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
}

}  // namespace

GameFile::WriteBehaviour GameFile::DefaultWriteBehaviour() { return defaultWriteBehaviour_.load(); }

void GameFile::SetDefaultWriteBehaviour(WriteBehaviour behaviour) { defaultWriteBehaviour_.store(behaviour); }

void GameFile::WriteAllText(const fs::path& path, std::string_view contents, WriteBehaviour behaviour) {
  WriteAllPieces(path, {contents}, behaviour);
}

void GameFile::WriteAllPieces(const fs::path& path, std::initializer_list<std::string_view> pieces,
                              WriteBehaviour behaviour) {
  // Resolved before the switch, so an explicit behaviour takes precedence over the default.
  if (behaviour == WriteBehaviour::Unknown) behaviour = DefaultWriteBehaviour();
  switch (behaviour) {
    case WriteBehaviour::OutOfDiskSpace: throw IOException("Disk full. Path " + path.string());
    case WriteBehaviour::Empty: ReplaceWith(path, {}); return;
    case WriteBehaviour::Unknown:
    case WriteBehaviour::Normal: ReplaceWith(path, pieces); return;
  }
  ReplaceWith(path, pieces);
}

std::int64_t GameFile::FileLength(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return 0;
  const auto size = fs::file_size(path, error);
  return error ? 0 : static_cast<std::int64_t>(size);
}

bool GameFile::ExistsWithLength(const fs::path& path) { return FileLength(path) > 0; }

void GameFile::Move(const fs::path& fromFile, const fs::path& toFile) {
  if (!fs::exists(toFile)) {
    std::error_code error;
    fs::rename(fromFile, toFile, error);
    if (!error) return;
    if (error != std::errc::cross_device_link)
      throw fs::filesystem_error("Could not move file", fromFile, toFile, error);
  }
  // Reached when the target exists or lies on another file system, where a rename cannot work. The
  // source is deleted only after the copy succeeded, since copy_file throws otherwise.
  fs::copy_file(fromFile, toFile, fs::copy_options::overwrite_existing);
  fs::remove(fromFile);
}

}  // namespace Vevidu::Common
