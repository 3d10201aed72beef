// The profile dialogs over the UI test bed: the name rules of each dialog,
// the service's refusals, the avatar grid and its upload cell.

#include "features/profile/EditPlayerProfileDialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "features/profile/EditScreenNameDialog.h"
#include "features/profile/SetCustomProfilePictureDialog.h"
#include "features/profile/testing/ProfileTestWorld.h"
#include "platform/photos/ImageCropper.h"
#include "platform/photos/PhotoPicker.h"
#include "player/ports/ISocialManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using OptionType = AvatarOptionCellData::OptionType;
using Platform::Photos::ImageCropper;
using Platform::Photos::PhotoPicker;

constexpr const char* kPanel = "**/EditProfileDialog/Panel/";

// The social service's picture storage: keeps what it was sent.
class PictureStore : public ISocialManager {
 public:
  ILeagueManager* Leagues() override { return nullptr; }
  // Keeps the picture whatever the answer, so the size of uploaded counts attempts, refused ones
  // included.
  Engine::Task<bool> UploadCustomProfilePicture(std::shared_ptr<Engine::Texture> picture) override {
    uploaded.push_back(std::move(picture));
    return Engine::Task<bool>::FromResult(accepts);
  }
  bool accepts = true;
  std::vector<std::shared_ptr<Engine::Texture>> uploaded;
};

// Opens the dialog in a test world and drives it by its text field and buttons. The content pack
// is a constructor argument because the world is built from it, so a derived fixture has to choose
// its unlocked features before that.
class EditProfileTest : public ::testing::Test {
 protected:
  explicit EditProfileTest(const TestContentPack& pack = ProfilePack()) : world(pack, {}) {}

  // Each call replaces closed, so it tracks the dialog opened last.
  EditPlayerProfileDialog* Open() {
    closed = EditPlayerProfileDialog::Display();
    world.Frames();
    return world.ui.Top<EditPlayerProfileDialog>();
  }
  // A failed ASSERT returns from the function it stands in, which must be void. It ends this
  // helper only, and the test itself carries on.
  void Type(const std::string& text) {
    ASSERT_NE(world.ui.Top<EditPlayerProfileDialog>(), nullptr);
    world.ui.Top<EditPlayerProfileDialog>()->InputText->SetText(text);
  }
  void Submit() {
    ASSERT_TRUE(world.ui.Harness.Click(std::string(kPanel) + "SubmitButton"));
    // The request runs asynchronously behind an overlay, so the frames give the reply and its
    // error text time to arrive before a test checks them.
    world.Frames(40);
  }
  std::string Error() const { return world.ui.Harness.Find(std::string(kPanel) + "ErrorText").Text(); }
  bool ErrorShown() const { return world.ui.Harness.Find(std::string(kPanel) + "ErrorText").Visible(); }
  std::vector<AvatarOptionCell*> Cells() const {
    return world.ui.Bindings.UI.Root->GetComponentsInChildren<AvatarOptionCell>();
  }
  // The shown cell of that option, or null.
  AvatarOptionCell* Cell(const std::string& option) const {
    // A cell that is not on show can still hold an option, so only cells active in the hierarchy
    // count. The upload cell is found by the empty string.
    for (AvatarOptionCell* cell : Cells()) {
      if (cell->Option() != nullptr && cell->Option()->Option == option && cell->GetNode().ActiveInHierarchy())
        return cell;
    }
    return nullptr;
  }
  std::vector<std::string> Options(EditPlayerProfileDialog& dialog) const {
    std::vector<std::string> options;
    // The upload cell's Option is empty, so it gets a label that stands out when a list comparison
    // fails.
    for (const auto& option : dialog.Options())
      options.push_back(option->Type == OptionType::CustomSet ? "<upload>" : option->Option);
    return options;
  }

  ProfileTestWorld world;
  Engine::Task<bool> closed;
};

TEST_F(EditProfileTest, TheProfileDialogChecksTheTrimmedNameAndSendsItTrimmed) {
  struct Case {
    const char* name;
    std::string input;
    const char* error;     // none: sent
    const char* sentName;  // with the unchanged avatar
  };
  // The cases sit on both sides of the limits: 2 letters fail and 3 pass, 30 pass and 31 fail. The
  // accented case is three bytes in UTF-8 but two characters, so a check that counted bytes would
  // wrongly let it through.
  const std::vector<Case> cases = {
      {"two letters", "Al", "screen_name_too_short", nullptr},
      {"two letters inside spaces", "  Al  ", "screen_name_too_short", nullptr},
      {"thirty-one letters", std::string(31, 'z'), "screen_name_too_long", nullptr},
      {"two units that are one accented letter and a letter", "\xC3\xA9t", "screen_name_too_short", nullptr},
      {"three letters", "Ann", nullptr, "Ann"},
      {"thirty letters", std::string(30, 'z'), nullptr, nullptr},
      {"a trailing space is a change", "Ada ", nullptr, "Ada"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.requests.clear();
    // The service refuses in every round, so a name that was sent still leaves the dialog open for
    // the Close at the end of the loop.
    world.reply = {.Successful = false, .ErrorCode = 9003};
    EditPlayerProfileDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Type(c.input);
    Submit();
    if (c.error != nullptr) {
      EXPECT_TRUE(world.requests.empty());
      EXPECT_EQ(Error(), ProfileTestWorld::Text(c.error));
      EXPECT_TRUE(ErrorShown());
    } else {
      // A null sentName means the input is expected exactly as typed. The avatar is expected too,
      // since the current one has an active cell and goes along with a change of name only.
      const std::string sent = c.sentName != nullptr ? c.sentName : c.input;
      EXPECT_EQ(world.requests, (std::vector<ScreenNameRequest>{{sent, "Avatar:Owl"}}));
    }
    world.ui.Top<EditPlayerProfileDialog>()->Close();
    world.Frames();
  }
}

TEST_F(EditProfileTest, AnUnchangedNameAndAvatarCloseWithoutARequest) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(world.ui.Top<EditPlayerProfileDialog>()->InputText->Text(), "Ada") << "the name without its suffix";
  EXPECT_FALSE(ErrorShown());
  // Nothing has been edited, so the submit takes the early way out in OnSubmitClicked, ahead of
  // the length check and the overlay.
  Submit();
  EXPECT_TRUE(world.requests.empty());
  EXPECT_EQ(world.ui.Top<EditPlayerProfileDialog>(), nullptr);
  ASSERT_TRUE(closed.IsCompleted());
  EXPECT_FALSE(closed.Result());
}

// One dialog goes through all the refusals, which shows that it can be submitted again after each
// of them. The codes 1001 and 9006 have no message of their own and get the general one.
TEST_F(EditProfileTest, EachRefusalOfTheServiceShowsItsMessageAndKeepsTheDialogOpen) {
  const std::vector<std::pair<std::int32_t, const char*>> cases = {
      {9001, "screen_name_too_short"},    {9002, "screen_name_profane"},  {9003, "screen_name_taken"},
      {9004, "screen_name_too_frequent"}, {9005, "screen_name_too_long"}, {1001, "screen_name_unknown_error"},
      {9006, "screen_name_unknown_error"}};
  ASSERT_NE(Open(), nullptr);
  for (const auto& [code, key] : cases) {
    SCOPED_TRACE(code);
    world.reply = {.Successful = false, .ErrorCode = code};
    Type("Grace");
    Submit();
    EXPECT_EQ(Error(), ProfileTestWorld::Text(key));
    EXPECT_TRUE(ErrorShown());
    EXPECT_NE(world.ui.Top<EditPlayerProfileDialog>(), nullptr);
  }
  // The field still holds "Grace" from the last round, which differs from the starting "Ada", so
  // this submit does send a request.
  world.reply = {.Successful = true};
  Submit();
  EXPECT_EQ(world.ui.Top<EditPlayerProfileDialog>(), nullptr) << "a success closes it";
  EXPECT_TRUE(closed.IsCompleted());
}

// The same input takes different paths in the two dialogs. Here "  Al  " passes the length check
// with its six characters, is sent as "Al" and is refused by the service with 9001, while the
// profile dialog trims first and refuses it without a request.
TEST_F(EditProfileTest, TheNameOnlyDialogChecksTheInputAsTypedAndTheServiceJudgesTheTrimmedName) {
  Engine::Task<bool> done = EditScreenNameDialog::Display();
  world.Frames();
  EditScreenNameDialog* dialog = world.ui.Top<EditScreenNameDialog>();
  ASSERT_NE(dialog, nullptr);
  const std::string panel = "**/EditScreenNameDialog/Panel/";
  EXPECT_EQ(dialog->InputText->Text(), "Ada");

  dialog->InputText->SetText("Al");
  ASSERT_TRUE(world.ui.Harness.Click(panel + "SubmitButton"));
  world.Frames(10);
  EXPECT_TRUE(world.requests.empty());
  EXPECT_EQ(world.ui.Harness.Find(panel + "ErrorText").Text(), ProfileTestWorld::Text("screen_name_too_short"));

  world.reply = {.Successful = false, .ErrorCode = 9001};
  dialog->InputText->SetText("  Al  ");
  ASSERT_TRUE(world.ui.Harness.Click(panel + "SubmitButton"));
  world.Frames(20);
  EXPECT_EQ(world.requests, (std::vector<ScreenNameRequest>{{"Al", ""}})) << "six units pass, no avatar is sent";
  EXPECT_EQ(world.ui.Harness.Find(panel + "ErrorText").Text(), ProfileTestWorld::Text("screen_name_too_short"));
  EXPECT_NE(world.ui.Top<EditScreenNameDialog>(), nullptr);

  dialog->InputText->SetText("Ada");
  ASSERT_TRUE(world.ui.Harness.Click(panel + "SubmitButton"));
  world.Frames();
  // The list was not cleared, so the one request is that of the step before.
  EXPECT_EQ(world.requests.size(), 1U) << "the unchanged name closes without a request";
  EXPECT_TRUE(done.IsCompleted());
}

// Adds the unlocked upload feature and a picture store to the profile fixture. The photo picker
// and the cropper are shared by the whole process, so they are reset before and after each test to
// keep a scripted path or folder from reaching the next one.
class EditProfileGridTest : public EditProfileTest {
 protected:
  EditProfileGridTest() : EditProfileTest(ProfilePack({KnownETs::FeatureCustomProfilePic})) {
    PhotoPicker::Main().Reset();
    ImageCropper::Main().Reset();
    ServiceLocator::SetSocial(&store);
  }
  ~EditProfileGridTest() override {
    PhotoPicker::Main().Reset();
    ImageCropper::Main().Reset();
  }

  PictureStore store;
};

TEST_F(EditProfileGridTest, SpecialCellsLeadAndTheCurrentCannedAvatarFollowsThem) {
  world.me->CustomAvatarUrl = "https://pictures.example/ada.png";
  world.me->AvatarUrl = "Avatar:Heron";
  // The names come with and without the prefix, and both end up bare in the grid. The current
  // avatar is last in the list on purpose of the check: it must move to index 2, behind the upload
  // and URL cells, while the rest keep their order.
  world.avatars = {"Avatar:Fox", "Avatar:Owl", "Badger", "Avatar:Heron"};
  EditPlayerProfileDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Options(*dialog), (std::vector<std::string>{"<upload>", "https://pictures.example/ada.png", "Heron", "Fox",
                                                        "Owl", "Badger"}));
  EXPECT_EQ(dialog->CurrentSelection(), "Heron");
  ASSERT_NE(Cell("Heron"), nullptr);
  // No tap has happened yet; the active cell was set by IsSelected while the grid bound its cells.
  EXPECT_EQ(dialog->ActiveCell(), Cell("Heron"));
  EXPECT_TRUE(Cell("Heron")->SelectedState->ActiveSelf());
  EXPECT_FALSE(Cell("Fox")->SelectedState->ActiveSelf());
  EXPECT_TRUE(Cell("")->SetCustomState->ActiveSelf()) << "the upload cell shows its marker";
  EXPECT_FALSE(Cell("Fox")->SetCustomState->ActiveSelf());
  world.SaveAtEachPhoneSize("EditProfileDialog");
}

TEST_F(EditProfileGridTest, AnAvatarOnlyChangeSendsTheUnchangedNameAndTheUploadCellNeverSelects) {
  EditPlayerProfileDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  PhotoPicker::Main().ScriptedPath = "";  // the player cancels the picker
  // The tap starts the upload path, which ends without a picture, so neither the selection nor the
  // store may change.
  Cell("")->OnClick();
  world.Frames(10);
  EXPECT_EQ(dialog->CurrentSelection(), "Owl");
  EXPECT_TRUE(store.uploaded.empty());

  Cell("Owl")->OnClick();  // already selected
  EXPECT_EQ(dialog->ActiveCell(), Cell("Owl"));
  Cell("Fox")->OnClick();
  EXPECT_EQ(dialog->CurrentSelection(), "Fox");
  EXPECT_TRUE(Cell("Fox")->SelectedState->ActiveSelf());
  EXPECT_FALSE(Cell("Owl")->SelectedState->ActiveSelf());
  Submit();
  // The name is sent although it was not edited, because the request carries both values whichever
  // of them changed.
  EXPECT_EQ(world.requests, (std::vector<ScreenNameRequest>{{"Ada", "Avatar:Fox"}}));
}

TEST_F(EditProfileGridTest, AnAvatarNoLongerInTheGridIsNotSent) {
  world.me->AvatarUrl = "Avatar:GoldenCrown";  // a VIP avatar after the subscription ended
  EditPlayerProfileDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // The selection is still "GoldenCrown", but no cell has that option, so none became active and
  // BeginSubmit will have no avatar to send.
  EXPECT_EQ(dialog->ActiveCell(), nullptr);
  // The name has to change here: with the same name and the selection equal to its starting value,
  // the dialog would close without a request.
  Type("Grace");
  Submit();
  EXPECT_EQ(world.requests, (std::vector<ScreenNameRequest>{{"Grace", ""}}));
}

TEST_F(EditProfileGridTest, APhotoPickedFromThePickerIsUploadedAndTheGridRebuilt) {
  // The process id in the folder name keeps test runs at the same time from sharing files.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("profile-photos-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The photo is deliberately not square, 300 by 200, so the 256 by 256 size checked below shows
  // that it was cropped or scaled on the way to the store.
  auto photo = Engine::Texture::Create(300, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) photo->SetPixel(x, y, Engine::Color(0.2F, 0.6F, 0.9F));
  ASSERT_TRUE(photo->SavePng(folder / "beach.png"));
  photo->Destroy();
  PhotoPicker::Main().Folder = folder;

  EditPlayerProfileDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // The upload cell and three canned avatars; there is no uploaded picture or URL to offer yet.
  EXPECT_EQ(Options(*dialog).size(), 4U);
  // The stored picture comes back on the profile, which the rebuild reads.
  world.me->ProfilePictureTimestamp = 1'700'000'000;
  world.me->AvatarUrl = "profile_picture";
  Cell("")->OnClick();
  world.Frames(30);
  ASSERT_EQ(store.uploaded.size(), 1U);
  EXPECT_EQ(store.uploaded[0]->Width(), 256);
  EXPECT_EQ(store.uploaded[0]->Height(), 256);
  // The rebuilt grid gains the uploaded picture as its second cell. Owl is no longer the current
  // choice, so it is back in its list position between Fox and Heron instead of leading the canned
  // avatars.
  EXPECT_EQ(Options(*dialog), (std::vector<std::string>{"<upload>", "profile_picture", "Fox", "Owl", "Heron"}));
  EXPECT_EQ(dialog->CurrentSelection(), "profile_picture");
  std::filesystem::remove_all(folder);
}

// Saves twice from one dialog, first with the store refusing and then accepting. The task must
// stay open after the refusal and complete with true only after the second save.
TEST_F(EditProfileGridTest, ThePictureDialogAnswersWhetherItStoredThePicture) {
  auto picture = Engine::Texture::Create(256, 256);
  store.accepts = false;
  Engine::Task<bool> done = SetCustomProfilePictureDialog::Display(picture);
  world.Frames();
  ASSERT_TRUE(world.ui.Harness.Click("**/SetCustomProfilePictureDialog/Panel/SaveButton"));
  world.Frames(60);
  // The refused picture is counted as well, which proves that the click reached the store and that
  // the dialog stayed open because of its answer.
  EXPECT_EQ(store.uploaded.size(), 1U);
  EXPECT_FALSE(done.IsCompleted()) << "a refused upload leaves it open";
  store.accepts = true;
  ASSERT_TRUE(world.ui.Harness.Click("**/SetCustomProfilePictureDialog/Panel/SaveButton"));
  world.Frames(60);
  ASSERT_TRUE(done.IsCompleted());
  EXPECT_TRUE(done.Result());
}

}  // namespace
}  // namespace Vevidu::Game
