/*
 * Drives the picker against real files in a temporary folder made for each test. Tests set the
 * picker's public fields, then look at the permission it returns and at the path its callback
 * received.
 */
#include "platform/photos/PhotoPicker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace Platform::Photos {
namespace {

class PhotoPickerTest : public ::testing::Test {
 protected:
  PhotoPickerTest() {
    // The test's name and the process id keep tests that run in parallel processes out of each
    // other's folders.
    folder_ = std::filesystem::temp_directory_path() /
              ("photo-picker-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left behind.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    picker_.Folder = folder_;
  }
  ~PhotoPickerTest() override { std::filesystem::remove_all(folder_); }

  void Touch(const std::string& name) const { std::ofstream(folder_ / name) << "x"; }

  std::optional<std::string> Pick(Permission expected) {
    // Stays nullopt when the callback never runs, which differs from the empty string of a cancel.
    std::optional<std::string> picked;
    EXPECT_EQ(picker_.PickFile("image/*", [&](std::string path) { picked = std::move(path); }), expected);
    return picked;
  }

  std::filesystem::path folder_;
  PhotoPicker picker_;
};

TEST_F(PhotoPickerTest, PickingAnswersTheFoldersFirstImageByName) {
  Touch("notes.txt");
  Touch("b.JPG");
  Touch("c.png");
  // Sorts before "b.JPG", so the test fails if directories are not skipped.
  std::filesystem::create_directories(folder_ / "a.png");  // a folder, not a picture
  EXPECT_EQ(Pick(Permission::Granted), (folder_ / "b.JPG").string());
}

TEST_F(PhotoPickerTest, NoPictureOrAnEmptyScriptIsACancel) {
  Touch("notes.txt");
  EXPECT_EQ(Pick(Permission::Granted), std::string());
  // A folder that does not exist must read as a cancel and not throw.
  picker_.Folder = folder_ / "missing";
  EXPECT_EQ(Pick(Permission::Granted), std::string());
  Touch("a.png");
  picker_.Folder = folder_;
  // The folder now holds a picture, so the empty result can only come from the script.
  picker_.ScriptedPath = "";
  EXPECT_EQ(Pick(Permission::Granted), std::string());
}

TEST_F(PhotoPickerTest, AScriptedPathWinsOverTheFolder) {
  Touch("a.png");
  // The path is handed on as it stands, without a look at the disk.
  picker_.ScriptedPath = "/photos/holiday.jpg";
  EXPECT_EQ(Pick(Permission::Granted), "/photos/holiday.jpg");
}

TEST_F(PhotoPickerTest, APickThatIsNotGrantedNeverCallsBack) {
  Touch("a.png");
  for (Permission answer : {Permission::Denied, Permission::ShouldAsk}) {
    picker_.PickAnswer = answer;
    EXPECT_EQ(Pick(answer), std::nullopt);
  }
}

TEST_F(PhotoPickerTest, AGrantedRequestIsRememberedAndARefusedOneIsNot) {
  // The default is Granted, which would hide whether a request changed it.
  picker_.CheckAnswer = Permission::ShouldAsk;
  picker_.RequestAnswer = Permission::Denied;
  EXPECT_EQ(picker_.RequestPermission(), Permission::Denied);
  EXPECT_EQ(picker_.CheckPermission(), Permission::ShouldAsk);
  picker_.RequestAnswer = Permission::Granted;
  EXPECT_EQ(picker_.RequestPermission(), Permission::Granted);
  EXPECT_EQ(picker_.CheckPermission(), Permission::Granted);
  // The refused request counts as well as the granted one.
  EXPECT_EQ(picker_.Requests, 2);
}

}  // namespace
}  // namespace Platform::Photos
