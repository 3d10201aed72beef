#include "services/accounts/KeychainStorageDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/testing/TempDirectory.h"
#include "engine/core/TestLogSink.h"
#include "platform/keychain/SecureStore.h"
#include "services/accounts/PersistentDataPathStorageDriver.h"

namespace Vevidu::Services::Accounts {
namespace {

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

class KeychainStorageDriverTest : public ::testing::Test {
 protected:
  Common::TempDirectory directory;
  Platform::Keychain::SecureStore store{directory.Path()};
  KeychainStorageDriver driver{store};
  Engine::TestLogSink sink;
};

TEST_F(KeychainStorageDriverTest, AStateIsKeptUnderTheIdentityKeyAndLoadsBackInANewDriver) {
  ASSERT_TRUE(driver.Init());
  EXPECT_FALSE(driver.LoadUserAccount().Result().has_value());
  ASSERT_TRUE(driver.SaveUserAccount(StateOf(4, "first")).Result());
  ASSERT_TRUE(driver.SaveUserAccount(StateOf(5, "second")).Result());
  EXPECT_EQ(store.GetString("__identity"), std::optional<std::string>(StateOf(5, "second").Serialize()));

  Platform::Keychain::SecureStore again(directory.Path());
  KeychainStorageDriver later(again);
  const auto loaded = later.LoadUserAccount().Result();
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->ActiveUserAccount, 5);
  EXPECT_EQ(loaded->KnownUserAccounts[0].SessionToken, "second");
  // Nothing of the state goes to the identity file's place.
  EXPECT_FALSE(std::filesystem::exists(directory.Path() / PersistentDataPathStorageDriver::IdentityFileName));
}

TEST_F(KeychainStorageDriverTest, DeletingForgetsTheStateAndAnEmptyTextIsNoState) {
  ASSERT_TRUE(driver.SaveUserAccount(StateOf(4, "first")).Result());
  EXPECT_TRUE(driver.DeleteLocalState());
  EXPECT_FALSE(driver.LoadUserAccount().Result().has_value());
  store.SetString("__identity", "");
  EXPECT_FALSE(driver.LoadUserAccount().Result().has_value());
  EXPECT_TRUE(sink.LinesAt(Engine::LogLevel::Error).empty());
}

TEST_F(KeychainStorageDriverTest, AStoredTextThatIsNoStateFaultsTheLoadWithoutShowingTheText) {
  for (const char* text :
       {"{not json", R"(["secret-token"])", R"({"KnownUserAccounts":[1],"ActiveGameAccounts":{}})"}) {
    SCOPED_TRACE(text);
    sink.Clear();
    store.SetString("__identity", text);
    const auto loading = driver.LoadUserAccount();
    ASSERT_TRUE(loading.IsCompleted());
    EXPECT_ANY_THROW((void)loading.Result());
    const auto errors = sink.LinesAt(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_TRUE(errors[0].message.starts_with("Failed to parse identity file from keychain"));
    EXPECT_EQ(errors[0].message.find("secret-token"), std::string::npos);
  }
}

TEST_F(KeychainStorageDriverTest, AStoreThatCannotBeWrittenFaultsTheSave) {
  ASSERT_TRUE(driver.SaveUserAccount(StateOf(4, "first")).Result());
  std::filesystem::create_directory(store.File().string() + ".tmp");
  const auto saving = driver.SaveUserAccount(StateOf(5, "second"));
  ASSERT_TRUE(saving.IsCompleted());
  EXPECT_ANY_THROW((void)saving.Result());
  EXPECT_EQ(driver.LoadUserAccount().Result()->ActiveUserAccount, 4);
}

}  // namespace
}  // namespace Vevidu::Services::Accounts
