#pragma once

#include <filesystem>
#include <vector>

namespace Vevidu::Common {

class FileUtils {
 public:
  // Every file under `rootDir`, depth first: a folder's own files, in the
  // order the file system lists them, before those of its subfolders. Files
  // whose name ends in ".meta" are left out unless `includeMeta` is set.
  // A missing folder raises std::filesystem::filesystem_error.
  static std::vector<std::filesystem::path> GatherFiles(const std::filesystem::path& rootDir, bool includeMeta = false);

 private:
  static void GatherFiles(const std::filesystem::path& rootDir, std::vector<std::filesystem::path>& filesSoFar,
                          bool includeMeta);
};

}  // namespace Vevidu::Common
