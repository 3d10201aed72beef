#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform::Crash {

// The crash reporter's stand-in: no reports leave the device. Its start and
// every breadcrumb are appended as lines to a file under the data directory,
// so a failed run can be read back afterwards.
class BugSnagManager {
 public:
  static constexpr const char* BreadcrumbFile = "CrashReporter/breadcrumbs.txt";

  // Under the engine's persistent data directory unless a file is given.
  BugSnagManager();
  explicit BugSnagManager(std::filesystem::path file);

  void Init();
  void LeaveBreadcrumb(std::string_view message);

  bool IsInitialized() const { return initialized_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  void Append(std::string_view line);

  std::filesystem::path file_;
  bool initialized_ = false;
};

}  // namespace Platform::Crash
