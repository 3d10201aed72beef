#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/ExceptionUtils.h"
#include "common/GameFile.h"
#include "common/IOException.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/TestLogSink.h"
#include "services/accounts/PersistentDataPathStorageDriver.h"

namespace Vevidu::Services::Accounts {
namespace {

using Common::GameFile;

LocalUserAccountState StateOf(std::int64_t userId, const std::string& token) {
  LocalUserAccountState state;
  UserAccount account;
  account.UserAccountId = userId;
  account.SessionToken = token;
  state.PutKnownAccount(account);
  state.ActiveUserAccount = userId;
  state.SetActiveGameAccount(7001, userId * 10);
  return state;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class IdentityFileTest : public ::testing::Test {
 protected:
  ~IdentityFileTest() override { GameFile::SetDefaultWriteBehaviour(GameFile::WriteBehaviour::Normal); }

  std::optional<LocalUserAccountState> Load() { return driver.LoadUserAccount().Result(); }

  Common::TempDirectory directory;
  PersistentDataPathStorageDriver driver{directory.Path()};
  Engine::TestLogSink sink;
};

TEST_F(IdentityFileTest, ASaveGoesThroughTheProbeAndLoadsBack) {
  EXPECT_FALSE(Load().has_value());
  EXPECT_EQ(sink.Matching("No identity file existed").size(), 1U);

  ASSERT_TRUE(driver.SaveUserAccount(StateOf(4, "first")).Result());
  ASSERT_TRUE(driver.SaveUserAccount(StateOf(5, "second")).Result());
  EXPECT_FALSE(std::filesystem::exists(driver.TestWriteIdentityFile()));
  EXPECT_EQ(driver.IdentityFile().filename(), "__identity.bin");
  const auto loaded = Load();
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->ActiveUserAccount, 5);
  EXPECT_EQ(loaded->KnownUserAccounts[0].SessionToken, "second");
  EXPECT_EQ(*loaded->ActiveGameAccountFor(7001), 50);

  EXPECT_TRUE(driver.DeleteLocalState());
  EXPECT_FALSE(Load().has_value());
  EXPECT_TRUE(driver.DeleteLocalState());
}

TEST_F(IdentityFileTest, AFullDiskLeavesTheIdentityFileAsItWas) {
  ASSERT_TRUE(driver.SaveUserAccount(StateOf(4, "kept")).Result());
  const std::string before = ReadAll(driver.IdentityFile());
  for (const auto behaviour : {GameFile::WriteBehaviour::Empty, GameFile::WriteBehaviour::OutOfDiskSpace}) {
    SCOPED_TRACE(static_cast<int>(behaviour));
    GameFile::SetDefaultWriteBehaviour(behaviour);
    const auto task = driver.SaveUserAccount(StateOf(5, "lost"));
    ASSERT_TRUE(task.IsFaulted());
    try {
      task.Result();
      FAIL() << "the save succeeded";
    } catch (const Common::IOException& error) {
      EXPECT_TRUE(Common::ExceptionUtils::IsHDFull(error)) << error.what();
    }
    EXPECT_EQ(ReadAll(driver.IdentityFile()), before);
  }
  EXPECT_EQ(sink.Matching("Failed to write enough bytes when saving a player's identity - 0").size(), 1U);
  GameFile::SetDefaultWriteBehaviour(GameFile::WriteBehaviour::Normal);
  EXPECT_EQ(Load()->ActiveUserAccount, 4);
}

TEST_F(IdentityFileTest, AnUnreadableFileIsNoStateAndItsContentIsNeverLogged) {
  std::ofstream(driver.IdentityFile())
      << R"({"KnownUserAccounts":[{"sessionToken":"tok-xyz"},3],"ActiveGameAccounts":{}})";
  EXPECT_FALSE(Load().has_value());
  const auto lines = sink.Matching("Failed to parse identity file ");
  ASSERT_EQ(lines.size(), 1U);
  for (const auto& line : sink.Lines()) EXPECT_THAT(line.message, ::testing::Not(::testing::HasSubstr("tok-xyz")));
}

TEST_F(IdentityFileTest, SavedTestIdentitiesAreNamedByAccountAndTheLatestIsFound) {
  EXPECT_FALSE(driver.GetLastSavedTestIdentityFilePath().has_value());
  ASSERT_TRUE(driver.SaveUserAccount(StateOf(4, "four")).Result());
  driver.BackupTestIdentityFile();
  ASSERT_TRUE(driver.SaveUserAccount(StateOf(5, "five")).Result());
  driver.BackupTestIdentityFile();
  const auto folder = driver.TestIdentitiesFolder();
  const auto four = folder / "__identity_4.bin";
  const auto five = folder / "__identity_5.bin";
  ASSERT_EQ(driver.GetAllTestIdentities().size(), 2U);

  const auto time = std::filesystem::last_write_time(four);
  std::filesystem::last_write_time(five, time - std::chrono::seconds(10));
  EXPECT_EQ(driver.GetLastSavedTestIdentityFilePath(), four);
  std::filesystem::last_write_time(five, time);
  EXPECT_EQ(driver.GetLastSavedTestIdentityFilePath(), four) << "a tie goes to the first";
  std::filesystem::last_write_time(five, time + std::chrono::seconds(10));
  EXPECT_EQ(driver.GetLastSavedTestIdentityFilePath(), five);

  driver.RestoreTestIdentityFile(four);
  EXPECT_EQ(Load()->KnownUserAccounts[0].SessionToken, "four");
  std::ofstream(driver.IdentityFile()) << "broken";
  driver.BackupTestIdentityFile();
  EXPECT_TRUE(std::filesystem::exists(folder / "__identity_UNKNOWN.bin"));
}

}  // namespace
}  // namespace Vevidu::Services::Accounts
