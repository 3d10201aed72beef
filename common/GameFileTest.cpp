/*
 * Exercises the file operations on real files in a temporary folder, including the simulated empty
 * and full-disk writes. The default write behaviour is shared by the whole process, so tests that
 * change it must put it back, either inside the test or through the fixture's destructor. Several
 * tests also look for the ".tmp" sibling, which must be gone once a write has ended. One test
 * covers the full-disk detection that callers apply to the errors raised here.
 */
#include "common/GameFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "common/ExceptionUtils.h"
#include "common/IOException.h"
#include "common/testing/TempDirectory.h"

namespace Vevidu::Common {
namespace {

namespace fs = std::filesystem;

// Binary mode and stream buffer iterators return the bytes unchanged, whitespace included. A file
// that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GameFileTest : public ::testing::Test {
 protected:
  // Runs even when a test stops early, so a simulated behaviour cannot leak into the next test.
  ~GameFileTest() override { GameFile::SetDefaultWriteBehaviour(GameFile::WriteBehaviour::Normal); }
  TempDirectory dir;
};

TEST_F(GameFileTest, WriteBehavioursDecideWhatReachesTheFile) {
  using B = GameFile::WriteBehaviour;
  struct Case {
    B behaviour;
    B defaultBehaviour;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {B::Normal, B::Normal, "new"}, {B::Unknown, B::Normal, "new"}, {B::Empty, B::Normal, ""},
      {B::Unknown, B::Empty, ""},    {B::Normal, B::Empty, "new"},  // the call's own behaviour wins
  };
  for (const auto& c : cases) {
    // Puts both values in one number for the failure message: Empty with a Normal default shows as
    // 21, Unknown with an Empty default as 3.
    SCOPED_TRACE(static_cast<int>(c.behaviour) * 10 + static_cast<int>(c.defaultBehaviour));
    const fs::path file = dir / "identity.json";
    // Written while the default is Normal, so each case starts from known contents that differ
    // from both possible results.
    GameFile::WriteAllText(file, "old contents");
    GameFile::SetDefaultWriteBehaviour(c.defaultBehaviour);
    GameFile::WriteAllText(file, "new", c.behaviour);
    // Reset before the next round, whose first write passes no behaviour and would otherwise
    // follow this case's default.
    GameFile::SetDefaultWriteBehaviour(B::Normal);
    EXPECT_EQ(ReadAll(file), c.expected);
    EXPECT_FALSE(fs::exists(dir / "identity.json.tmp"));
  }
}

TEST_F(GameFileTest, OutOfDiskSpaceFailsAsAFullDiskAndLeavesTheFileAlone) {
  using B = GameFile::WriteBehaviour;
  const fs::path file = dir / "manifest.bin";
  GameFile::WriteAllText(file, "kept");
  // The failure is requested once by the call itself and once through the default.
  for (const auto& [behaviour, defaultBehaviour] :
       {std::pair{B::OutOfDiskSpace, B::Normal}, std::pair{B::Unknown, B::OutOfDiskSpace}}) {
    GameFile::SetDefaultWriteBehaviour(defaultBehaviour);
    try {
      GameFile::WriteAllText(file, "lost", behaviour);
      FAIL() << "no error";
    } catch (const IOException& e) {
      EXPECT_EQ(std::string(e.what()), "Disk full. Path " + file.string());
      EXPECT_TRUE(ExceptionUtils::IsHDFull(e));
    }
    // The simulated failure is thrown before any file is opened, so the old text has to survive.
    EXPECT_EQ(ReadAll(file), "kept");
  }
}

TEST_F(GameFileTest, AFailedWriteRaisesTheFileSystemError) {
  // Establishes that the call throws; the repeat below can then inspect the exception without
  // guarding against a silent success.
  EXPECT_THROW(GameFile::WriteAllText(dir / "no-such-folder" / "f.txt", "x"), fs::filesystem_error);
  try {
    GameFile::WriteAllText(dir / "no-such-folder" / "f.txt", "x");
  } catch (const fs::filesystem_error& e) {
    EXPECT_FALSE(ExceptionUtils::IsHDFull(e));
  }
}

TEST_F(GameFileTest, PiecesAreWrittenOneAfterAnotherAndFollowTheWriteBehaviour) {
  using B = GameFile::WriteBehaviour;
  const fs::path file = dir / "state.bytes";
  // Some pieces empty, one large.
  const std::string large(300'000, 'x');
  // The empty pieces are dropped before writing and must leave no trace: 4 + 300,000 + 1 + 4 bytes
  // are expected. The large piece gives the system a chance to accept only part of the data at
  // once.
  GameFile::WriteAllPieces(file, {"head", "", large, "-", "", "tail"});
  EXPECT_EQ(ReadAll(file), "head" + large + "-tail");
  // An empty list still replaces the file, leaving it with no bytes.
  GameFile::WriteAllPieces(file, {});
  EXPECT_EQ(ReadAll(file), "");
  GameFile::WriteAllPieces(file, {"a", "b"});
  GameFile::WriteAllPieces(file, {"c", "d"}, B::Empty);
  EXPECT_EQ(ReadAll(file), "");
  GameFile::WriteAllPieces(file, {"a", "b"});
  EXPECT_THROW(GameFile::WriteAllPieces(file, {"c", "d"}, B::OutOfDiskSpace), IOException);
  EXPECT_EQ(ReadAll(file), "ab");
  EXPECT_FALSE(fs::exists(dir / "state.bytes.tmp"));
}

// A reader that opened the file before a replace reads the whole old text,
// and a replace that cannot write its new file leaves the old one whole: a
// write in place would show the reader the new bytes and tear the file.
TEST_F(GameFileTest, AReplaceNeverTouchesTheOldFilesBytes) {
  const fs::path file = dir / "PlayerState-1.bin";
  const std::string oldText(10'000, 'o');
  GameFile::WriteAllText(file, oldText);
  // Opened before the replace on purpose: the rename gives the name to a new file, while this
  // stream stays attached to the old one.
  std::ifstream reader(file, std::ios::binary);
  GameFile::WriteAllText(file, std::string(12'000, 'n'));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>()), oldText);
  EXPECT_EQ(ReadAll(file), std::string(12'000, 'n'));

  // The new file cannot be made where a folder already takes its name.
  fs::path blocked = file;
  // Must match the suffix that the write adds for its temporary file, or the folder would block
  // nothing.
  blocked += ".tmp";
  fs::create_directory(blocked);
  EXPECT_THROW(GameFile::WriteAllText(file, "torn"), fs::filesystem_error);
  EXPECT_EQ(ReadAll(file), std::string(12'000, 'n'));
}

TEST(ExceptionUtilsTest, TellsAFullDiskFromOtherErrors) {
  const std::error_code noSpace(ENOSPC, std::generic_category());
  const std::error_code quota(EDQUOT, std::system_category());
  const std::error_code denied(EACCES, std::generic_category());
  EXPECT_TRUE(ExceptionUtils::IsHDFull(IOException("Disk full. Path /x")));
  // The phrase is expected to be found anywhere in the message and in any letter case.
  EXPECT_TRUE(ExceptionUtils::IsHDFull(IOException("write failed: disk FULL")));
  EXPECT_TRUE(ExceptionUtils::IsHDFull(fs::filesystem_error("write", "/x", noSpace)));
  // A used-up quota counts as a full disk, here with the code in the system category instead of
  // the generic one.
  EXPECT_TRUE(ExceptionUtils::IsHDFull(fs::filesystem_error("write", "/x", quota)));
  EXPECT_FALSE(ExceptionUtils::IsHDFull(fs::filesystem_error("write", "/x", denied)));
  EXPECT_FALSE(ExceptionUtils::IsHDFull(IOException("Disk fail")));
  // Only I/O errors count.
  EXPECT_FALSE(ExceptionUtils::IsHDFull(std::runtime_error("Disk full")));
}

TEST_F(GameFileTest, LengthsAndExistence) {
  const fs::path empty = dir / "empty";
  const fs::path full = dir / "full";
  GameFile::WriteAllText(empty, "");
  GameFile::WriteAllText(full, "12345");
  EXPECT_EQ(GameFile::FileLength(dir / "missing"), 0);
  EXPECT_EQ(GameFile::FileLength(empty), 0);
  EXPECT_EQ(GameFile::FileLength(full), 5);
  EXPECT_EQ(GameFile::FileLength(dir.Path()), 0);  // a folder is no file
  EXPECT_FALSE(GameFile::ExistsWithLength(dir / "missing"));
  EXPECT_FALSE(GameFile::ExistsWithLength(empty));
  EXPECT_TRUE(GameFile::ExistsWithLength(full));
}

TEST_F(GameFileTest, MoveRenamesOrReplacesTheTarget) {
  const fs::path from = dir / "download.tmp";
  const fs::path to = dir / "GameData.zip";
  GameFile::WriteAllText(from, "first");
  // No target exists yet, so this takes the rename path; the second move finds one and takes the
  // copy path.
  GameFile::Move(from, to);
  EXPECT_FALSE(fs::exists(from));
  EXPECT_EQ(ReadAll(to), "first");

  GameFile::WriteAllText(from, "second");
  GameFile::Move(from, to);
  EXPECT_FALSE(fs::exists(from));
  EXPECT_EQ(ReadAll(to), "second");

  // With no target in the way the rename is attempted, and its error for the missing source is
  // passed on.
  EXPECT_THROW(GameFile::Move(dir / "missing", dir / "elsewhere"), fs::filesystem_error);
}

}  // namespace
}  // namespace Vevidu::Common
