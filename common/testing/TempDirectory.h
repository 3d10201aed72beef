#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Vevidu::Common {

// A fresh folder under the system's temporary directory, removed with
// everything in it when the object goes. Use one wherever a test or benchmark
// writes files; mkdtemp keeps it apart from the test processes that run beside it.
class TempDirectory {
 public:
  // Memory is /dev/shm where it is writable, else the temporary directory: for
  // tests that write hundreds of files and need nothing of a disk.
  enum class Medium { Disk, Memory };

  explicit TempDirectory(Medium medium = Medium::Disk) {
    std::string pattern = (Base(medium) / "vevidu-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Could not create a temporary directory");
    path_ = pattern;
  }
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  static std::filesystem::path Base(Medium medium) {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    if (medium == Medium::Memory && std::filesystem::is_directory(shm, error) && ::access(shm.c_str(), W_OK) == 0) {
      return shm;
    }
    return std::filesystem::temp_directory_path();
  }

  std::filesystem::path path_;
};

}  // namespace Vevidu::Common
