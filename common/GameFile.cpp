#include "common/GameFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "common/IOException.h"

namespace Vevidu::Common {

namespace fs = std::filesystem;

std::atomic<GameFile::WriteBehaviour> GameFile::defaultWriteBehaviour_ = GameFile::WriteBehaviour::Normal;

namespace {

[[noreturn]] void ThrowWriteError(int error, const fs::path& path) {
  if (error == ENOSPC || error == EDQUOT) throw IOException("Disk full. Path " + path.string());
  throw fs::filesystem_error("Could not write file", path, std::error_code(error, std::generic_category()));
}

// Writes all of `contents` to a new file at `path` and flushes it to the disk.
void WriteNewFile(const fs::path& path, std::string_view contents) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) ThrowWriteError(errno, path);
  std::size_t done = 0;
  int error = 0;
  while (done < contents.size() && error == 0) {
    const ssize_t wrote = ::write(fd, contents.data() + done, contents.size() - done);
    if (wrote >= 0) {
      done += static_cast<std::size_t>(wrote);
    } else if (errno != EINTR) {
      error = errno;
    }
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) ThrowWriteError(error, path);
}

void ReplaceWith(const fs::path& path, std::string_view contents) {
  fs::path temporary = path;
  temporary += ".tmp";
  try {
    WriteNewFile(temporary, contents);
    fs::rename(temporary, path);
  } catch (...) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
}

}  // namespace

GameFile::WriteBehaviour GameFile::DefaultWriteBehaviour() { return defaultWriteBehaviour_.load(); }

void GameFile::SetDefaultWriteBehaviour(WriteBehaviour behaviour) { defaultWriteBehaviour_.store(behaviour); }

void GameFile::WriteAllText(const fs::path& path, std::string_view contents, WriteBehaviour behaviour) {
  if (behaviour == WriteBehaviour::Unknown) behaviour = DefaultWriteBehaviour();
  switch (behaviour) {
    case WriteBehaviour::OutOfDiskSpace: throw IOException("Disk full. Path " + path.string());
    case WriteBehaviour::Empty: ReplaceWith(path, {}); return;
    case WriteBehaviour::Unknown:
    case WriteBehaviour::Normal: ReplaceWith(path, contents); return;
  }
  ReplaceWith(path, contents);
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
  fs::copy_file(fromFile, toFile, fs::copy_options::overwrite_existing);
  fs::remove(fromFile);
}

}  // namespace Vevidu::Common
