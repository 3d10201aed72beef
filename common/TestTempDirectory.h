#pragma once

// Test support only: a fresh folder under the system's temporary directory,
// removed with everything in it when the object goes.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Vevidu::Common {

class TestTempDirectory {
 public:
  TestTempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vevidu-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Could not create a temporary directory");
    path_ = pattern;
  }
  ~TestTempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TestTempDirectory(const TestTempDirectory&) = delete;
  TestTempDirectory& operator=(const TestTempDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace Vevidu::Common
