/*
 * Walks a directory tree by recursion, every level appending to one vector passed by reference, so
 * no partial lists are built and merged.
 */
#include "common/FileUtils.h"

#include <string>

namespace Vevidu::Common {

namespace fs = std::filesystem;

std::vector<fs::path> FileUtils::GatherFiles(const fs::path& rootDir, bool includeMeta) {
  std::vector<fs::path> files;
  GatherFiles(rootDir, files, includeMeta);
  return files;
}

void FileUtils::GatherFiles(const fs::path& rootDir, std::vector<fs::path>& filesSoFar, bool includeMeta) {
  // Held back until the loop ends, which is what puts a folder's own files ahead of its
  // subfolders' files.
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(rootDir)) {
    if (entry.is_directory()) {
      folders.push_back(entry.path());
    } else if (entry.is_regular_file()) {
      if (!includeMeta && entry.path().filename().string().ends_with(".meta")) continue;
      filesSoFar.push_back(entry.path());
    }
  }
  for (const auto& folder : folders) GatherFiles(folder, filesSoFar, includeMeta);
}

}  // namespace Vevidu::Common
