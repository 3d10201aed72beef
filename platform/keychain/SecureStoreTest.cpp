/*
 * Runs the store against real files in a fresh folder for each test, covering kept values,
 * permissions, deletion and unreadable content. The fixture makes the folder, points the store at
 * it and removes it afterwards.
 */
#include "platform/keychain/SecureStore.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace Platform::Keychain {
namespace {

// mkdtemp fills in the six X in place, so it needs the string's own writable buffer, and the
// changed pattern is the folder's name.
std::filesystem::path NewFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "secure-store-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp");
  return pattern;
}

class SecureStoreTest : public ::testing::Test {
 protected:
  ~SecureStoreTest() override {
    // The error_code overload keeps a failed clean-up from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::filesystem::perms Permissions() const { return std::filesystem::status(store.File()).permissions(); }

  // Must stay declared before store: members are initialised in declaration order, and store is
  // built from this path.
  std::filesystem::path folder = NewFolder();
  SecureStore store{folder};
};

TEST_F(SecureStoreTest, ValuesSurviveANewStoreAndOnlyTheOwnerMayReadThem) {
  store.SetString("__identity", R"({"ActiveUserAccount":7})");
  store.SetString("other", "kept");
  // A second store on the same folder shows that the values come from the file and not from the
  // first object.
  const SecureStore later(folder);
  EXPECT_EQ(later.GetString("__identity"), std::optional<std::string>(R"({"ActiveUserAccount":7})"));
  EXPECT_EQ(later.GetString("other"), std::optional<std::string>("kept"));
  EXPECT_EQ(later.GetString("absent"), std::nullopt);
  EXPECT_EQ(Permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(SecureStoreTest, AFileMadeReadableByOthersIsOwnerOnlyAgainAfterTheNextWrite) {
  // With a zero umask the process takes no permission bits away, so the result rests on the mode
  // the store sets itself.
  const mode_t before = umask(0);
  store.SetString("key", "one");
  std::filesystem::permissions(store.File(), std::filesystem::perms::all);
  store.SetString("key", "two");
  umask(before);
  EXPECT_EQ(Permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(store.GetString("key"), std::optional<std::string>("two"));
}

TEST_F(SecureStoreTest, ADeletedKeyIsGoneAndTheOthersStay) {
  store.SetString("a", "1");
  store.SetString("b", "2");
  store.DeleteKey("a");
  // Deleting a key that was never stored must neither throw nor disturb the others.
  store.DeleteKey("never stored");
  EXPECT_EQ(store.GetString("a"), std::nullopt);
  EXPECT_EQ(store.GetString("b"), std::optional<std::string>("2"));
}

TEST_F(SecureStoreTest, AnUnreadableFileHoldsNothingAndAFailedWriteKeepsTheOldValues) {
  std::ofstream(store.File()) << "not json";
  EXPECT_EQ(store.GetString("a"), std::nullopt);
  store.SetString("a", "1");
  // A directory where the temporary file would go makes the next write fail.
  std::filesystem::create_directory(store.File().string() + ".tmp");
  EXPECT_THROW(store.SetString("a", "2"), std::system_error);
  // The write failed before the rename, so the file still holds the first value.
  EXPECT_EQ(store.GetString("a"), std::optional<std::string>("1"));
}

}  // namespace
}  // namespace Platform::Keychain
