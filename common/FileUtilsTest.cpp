/*
 * Checks the recursive file listing against a small real tree, built on disk anew for each test.
 * The fixture writes eight files over four folders, and Relative turns the gathered paths into
 * short names that can be compared. Because the file system chooses the listing order, the tests
 * compare sorted names or relative positions, not a fixed sequence.
 */
#include "common/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/GameFile.h"
#include "common/testing/TempDirectory.h"

namespace Vevidu::Common {
namespace {

namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test {
 protected:
  FileUtilsTest() {
    // The folders come first because WriteAllText creates files but not their parent folders.
    fs::create_directories(dir / "a" / "deep");
    fs::create_directories(dir / "b");
    // "x.metadata" and "meta.txt" contain "meta" without ending in ".meta", so a looser match than
    // a suffix test would drop them and fail the first expectation.
    for (const auto* name : {"top.json", "top.json.meta", "x.metadata", "meta.txt", "a/one.json", "a/one.json.meta",
                             "a/deep/two.json", "b/three.json"}) {
      GameFile::WriteAllText(dir / name, "{}");
    }
  }

  // Paths relative to the root, for reading.
  std::vector<std::string> Relative(const std::vector<fs::path>& files) const {
    std::vector<std::string> names;
    for (const auto& file : files) names.push_back(fs::relative(file, dir.Path()).string());
    return names;
  }

  TempDirectory dir;
};

TEST_F(FileUtilsTest, GathersDepthFirstAndSkipsMetaFilesUnlessAsked) {
  const auto withoutMeta = Relative(FileUtils::GatherFiles(dir.Path()));
  auto sorted = withoutMeta;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"a/deep/two.json", "a/one.json", "b/three.json", "meta.txt", "top.json",
                                              "x.metadata"}));

  const auto withMeta = Relative(FileUtils::GatherFiles(dir.Path(), true));
  // The six files expected above plus the two ending in ".meta".
  EXPECT_EQ(withMeta.size(), 8u);
  EXPECT_NE(std::find(withMeta.begin(), withMeta.end(), "a/one.json.meta"), withMeta.end());

  // A folder's own files come before anything of its subfolders.
  auto position = [&](const std::string& name) {
    return std::find(withoutMeta.begin(), withoutMeta.end(), name) - withoutMeta.begin();
  };
  for (const auto* top : {"top.json", "meta.txt", "x.metadata"}) {
    EXPECT_LT(position(top), position("a/one.json"));
    EXPECT_LT(position(top), position("b/three.json"));
  }
  EXPECT_LT(position("a/one.json"), position("a/deep/two.json"));
  // Depth first: all of a/ sits together, before or after all of b/.
  EXPECT_EQ(std::abs(position("a/one.json") - position("a/deep/two.json")), 1);
}

TEST_F(FileUtilsTest, AMissingFolderIsAnError) {
  EXPECT_THROW(FileUtils::GatherFiles(dir / "missing"), fs::filesystem_error);
}

}  // namespace
}  // namespace Vevidu::Common
